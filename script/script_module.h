#pragma once

// Start of the script module; both programs call it as their last module start.
void initScriptEngineModule();
