#pragma once
#include <string>
#include <vector>

namespace app {

enum class CommandKind {
    DragTo,
    DragOnto,
    Press,
    PointerDown,
    PointerMove,
    PointerUp,
    Wait,
    ExpectScene,
    ExpectLog,
    ExpectNoLog,
    ExpectShown,
    ExpectHidden,
    ExpectParent,
    ExpectText,
    ExpectOn,
    ExpectOff,
    ExpectAlpha,
    ExpectStored,
    Inspect,
    AdsMode,         // ads MODE
    AdClose,         // ad close
    AdReward,        // ad reward
    AdEvent,         // ad event KIND EVENT [AMOUNT CURRENCY]
    ConsentMode,     // consent MODE
    ConsentDismiss,  // consent dismiss
    Network,         // network online | offline
    Store,           // store KEY VALUE
};

// One line of a touch script. Which fields mean something depends on the kind.
struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;
    std::string source;    // the line as written, for messages
    std::string name;      // the object, button, scene or log text; a mode; a stored key; an ad kind
    std::string other;     // drag onto OTHER, expect parent NAME PARENT, expect text NAME TEXT, expect on NAME
                           // TYPE; an ad event
    std::string currency;  // of a paid event
    float x = 0, y = 0;    // a point, or the alpha of expect alpha in 255ths
    double seconds = 0;
    long long number = 0;  // a stored value; a paid amount
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

constexpr double kDefaultDragSeconds = 0.5;
// Longer waits are taken for typing mistakes: an hour of frames would look like a hang.
constexpr double kMaxSeconds = 3600;

// Splits a line into words: blanks separate them, double quotes group a name with spaces
// (\" and \\ inside quotes). A line whose first non-blank character is # is a comment; a # anywhere
// else is text.
// Returns false and sets `error` for an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

// Parses a whole script. On the first bad line returns false and sets `error` to
// "FILE:LINE: what is wrong".
bool parseScript(const std::string& text, const std::string& file, Script& out, std::string& error);

// Reads FILE and parses it; a file that cannot be read is an error like a bad line.
bool loadScript(const std::string& path, Script& out, std::string& error);

}  // namespace app
