/*
 * Passes the words after the program name and the view callback to app::runAirport.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "view/view.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return app::runAirport(args, std::cout, std::cerr, view::runView);
}
