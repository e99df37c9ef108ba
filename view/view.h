#pragma once
#include <iosfwd>
#include <string>

#include "app/options.h"

namespace view {

// `airport shot`: runs as `airport run` does, then draws the scene into a PNG file, offscreen.
int runShot(const app::RunOptions& options, std::ostream& out, std::ostream& err);

// `airport play`: the scene in a window, in real time, with the mouse or a finger as the pointer,
// until Esc or the window is closed. Without a display: one line and kExitBadInput.
int runPlay(const app::RunOptions& options, std::ostream& out, std::ostream& err);

// One problem line on `err`, "airport COMMAND: what", with control bytes shown as escapes.
void complain(std::ostream& err, const app::RunOptions& options, const std::string& what);

// The display layer's commands, for app::runAirport.
int runView(const app::RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace view
