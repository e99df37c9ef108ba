/*
 * Runs a pack headless and saves the scene it ends in as a PNG, and holds the command dispatch and
 * error line that the view commands share. A failed step ends the run with its exit code, before
 * anything later is tried.
 */
#include <ostream>
#include <string>

#include "app/runner.h"
#include "engine/log.h"
#include "view/painter.h"
#include "view/picture.h"
#include "view/view.h"

namespace view {

int runShot(const app::RunOptions& options, std::ostream& out, std::ostream& err) {
    app::Runner runner(out, err);
    if (int code = app::runHeadless(runner, options); code != app::kExitOk) return code;
    Canvas canvas;
    if (!canvas.problem().empty()) {
        complain(err, options, canvas.problem());
        return app::kExitBadInput;
    }
    canvas.paint(drawScene(runner.engine()));
    // A missing font is reported but does not fail the run: the picture is saved without its
    // texts.
    if (!canvas.fontProblem().empty()) complain(err, options, canvas.fontProblem());
    std::string error;
    if (!canvas.savePng(options.out, error)) {
        complain(err, options, error);
        return app::kExitBadInput;
    }
    return app::kExitOk;
}

void complain(std::ostream& err, const app::RunOptions& options, const std::string& what) {
    err << engine::printableLine("airport " + options.command + ": " + what) << '\n';
}

int runView(const app::RunOptions& options, std::ostream& out, std::ostream& err) {
    // Every command other than "play" is handled as a shot.
    return options.command == "play" ? runPlay(options, out, err) : runShot(options, out, err);
}

}  // namespace view
