#pragma once
// Drops the warnings a platform plugin repeats for every window it cannot fully serve (the offscreen and VNC
// platforms say "This plugin does not support propagateSizeHints()" for each size change); every other message
// goes to the handler that was installed before. Call once in main(), after the application object exists.
void filtrarAvisosDaPlataforma();
