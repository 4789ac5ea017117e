#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_publish_buttons() {}
void TavimoApp::_build_website_button() {}
