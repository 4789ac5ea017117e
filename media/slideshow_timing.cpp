#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_timing_box() {}
void TavimoApp::update_duration_preview() {}
