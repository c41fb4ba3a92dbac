// The console dialogue for debugging rule programs in the console program: typed answers and
// statements, and the key waits of wait_ent and the trace. A hosted engine has no console: there these
// only report, so that they neither block nor end the host.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "printer.h"
#include "reader.h"
#include "rule_terms.h"
#include "rules.h"

namespace ovr {
namespace {

constexpr int kLineFeed = 10, kEnter = 13, kEsc = 27, kBlank = 32;

bool hosted(Interpreter& in, const char* what) {
    if (in.console_mode) return false;
    report(in, kWarning, "%s: no console in a hosted engine", what);
    return true;
}

// One key, without echo when the console is a terminal; -1 at the end of the input.
int read_key(Interpreter& in) {
    std::istream& keys = in.in_stream();
    termios saved{};
    bool raw = &keys == &std::cin && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios keyboard = saved;
        keyboard.c_lflag &= ~(ICANON | ECHO);
        keyboard.c_cc[VMIN] = 1;
        keyboard.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &keyboard);
    }
    int key = keys.get();
    if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return keys ? key : -1;
}

// Writes a typed term and a ";" to the log file when one is open; the term goes to the log only, the
// ";" too when `end_logged_only`, else also to the console.
void log_typed(Interpreter& in, const Handle<node>& typed, bool end_logged_only) {
    TeeStreamBuf& tee = in.tee_stream();
    if (!tee.is_open()) return;
    bool echo = tee.echo;
    tee.echo = false;
    print_term(in, typed);
    if (end_logged_only) in.out_stream() << ";\n" << std::flush;
    tee.echo = echo;
    if (!end_logged_only) in.out_stream() << ";\n" << std::flush;
}

// Runs one typed statement, then the module's dialog(), so that a module defining dialog to ask again
// gets a console loop that "();" ends.
void statement_dialogue(Interpreter& in) {
    in.out_stream() << "\nEnter statement, please (Exit: (); or <Ctrl+E>):\n" << std::flush;
    Handle<node> typed = read_console_term(in);
    log_typed(in, typed, false);
    if (!typed || in.is_nil(typed)) return;
    in.push_statement(in.make_node(in.mk.APPLMRK, {in.make_atom_node(in.get_atom("dialog")), in.make_nil()}));
    in.run(typed);
    in.bind_system_names();
}

// Waits for Enter (answer 0), a blank (a statement dialogue, then 0) or, when asked for, "r" (answer 1);
// Esc ends the console program. The end of the input counts as Enter.
int await_key(Interpreter& in, const char* prompt, bool rule_key) {
    in.err_stream() << prompt << std::flush;
    for (;;) {
        int key = read_key(in);
        if (key < 0 || key == kEnter || key == kLineFeed) return 0;
        if (key == kEsc) std::exit(1);
        if (key == kBlank) {
            statement_dialogue(in);
            return 0;
        }
        if (rule_key && (key == 'r' || key == 'R')) return 1;
    }
}

}  // namespace

void wait_ent_body(Interpreter& in) {
    if (!hosted(in, "wait_ent")) await_key(in, " Ent\n", false);
}

int step_prompt(Interpreter& in) { return hosted(in, "trace") ? 0 : await_key(in, "  Ent\n", true); }

extern "C" int answer(Handle<Interpreter>* interp, Handle<node>* args, int count) {
    Interpreter& in = **interp;
    if (!rules::has_arguments(in, count, 1, "answer") || hosted(in, "answer")) return 0;
    Handle<node> typed = read_console_term(in);
    log_typed(in, typed, true);
    if (typed) in.assign(args[0], typed);
    return 1;
}

extern "C" int user_statement(Handle<Interpreter>* interp, Handle<node>*, int) {
    Interpreter& in = **interp;
    if (hosted(in, "user_statement")) return 0;
    statement_dialogue(in);
    return 1;
}

extern "C" int wait_ent(Handle<Interpreter>* interp, Handle<node>*, int) {
    Interpreter& in = **interp;
    wait_ent_body(in);
    return in.console_mode ? 1 : 0;
}

}  // namespace ovr
