#include "app/tavimo_app.h"

// Placeholder until this feature is built.
void TavimoApp::_build_output_row() {}
void TavimoApp::_build_open_folder_button() {}
