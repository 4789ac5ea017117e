#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_audio_row() {}
void TavimoApp::_build_slideshow_button() {}
