/*
 * WindowHost's context, reached through its own State().
 */
#include "ui/window_host.h"

#include "shell/app_state.h"

namespace quelmo::ui {

Tglobal& WindowHost::Context() { return State().Context(); }

}  // namespace quelmo::ui
