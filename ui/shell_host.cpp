/*
 * ShellHost's one concrete method, built on its pure virtual State().
 */
#include "ui/shell_host.h"

#include "shell/app_state.h"

namespace quelmo::ui {

Tglobal& ShellHost::Context() { return State().Context(); }

}  // namespace quelmo::ui
