#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_image_row() {}
