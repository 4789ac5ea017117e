#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_video_rows() {}
void TavimoApp::_build_export_buttons() {}
