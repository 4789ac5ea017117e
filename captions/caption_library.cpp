#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_caption_box() {}
void TavimoApp::apply_language() {}
