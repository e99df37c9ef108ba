#include <ostream>
#include <string>

#include "app/runner.h"
#include "view/painter.h"
#include "view/picture.h"
#include "view/view.h"

namespace view {

int runShot(const app::RunOptions& options, std::ostream& out, std::ostream& err) {
    app::Runner runner(out, err);
    if (int code = app::runHeadless(runner, options); code != app::kExitOk) return code;
    Canvas canvas;
    if (!canvas.problem().empty()) {
        err << "airport shot: " << canvas.problem() << '\n';
        return app::kExitBadInput;
    }
    canvas.paint(drawScene(runner.engine()));
    if (!canvas.fontProblem().empty()) err << "airport shot: " << canvas.fontProblem() << '\n';
    std::string error;
    if (!canvas.savePng(options.out, error)) {
        err << "airport shot: " << error << '\n';
        return app::kExitBadInput;
    }
    return app::kExitOk;
}

int runView(const app::RunOptions& options, std::ostream& out, std::ostream& err) {
    return options.command == "play" ? runPlay(options, out, err) : runShot(options, out, err);
}

}  // namespace view
