/*
 * Turns whether a project is open and the link's connection state into the enabled state of each
 * menu command. MenuStates::Enabled looks a flag up by command name, and AppState::RefreshStatus
 * uses the Connection field to force the link to NotConnected while no project is open.
 */
#include "shell/menu_rules.h"

namespace quelmo {

std::optional<bool> MenuStates::Enabled(std::string_view c) const {
    if (c == "c1") return c1;
    if (c == "c2") return c2;
    if (c == "c3") return c3;
    if (c == "newprj") return newprj;
    if (c == "loadprj") return loadprj;
    if (c == "closeprj") return closeprj;
    if (c == "saveprj") return saveprj;
    if (c == "saveasprj") return saveasprj;
    // The five p commands share one flag; an unknown name gives nullopt, which callers can tell
    // apart from disabled.
    if (c == "p1" || c == "p2" || c == "p3" || c == "p4" || c == "p5") return edit;
    return std::nullopt;
}

MenuStates MenuRules(bool project_open, ConnectionState connection) {
    MenuStates m;
    // With no project, even a Connected link becomes NotConnected, so c2, c3 and edit are all off.
    m.Connection = project_open ? connection : ConnectionState::NotConnected;
    m.c1 = project_open;
    m.newprj = !project_open;
    m.loadprj = !project_open;
    m.closeprj = project_open;
    m.saveprj = project_open;
    m.saveasprj = project_open;
    m.edit = project_open && m.Connection != ConnectionState::NotConnected;
    m.c2 = m.Connection != ConnectionState::NotConnected;
    m.c3 = m.Connection == ConnectionState::Connected;
    return m;
}

}  // namespace quelmo
