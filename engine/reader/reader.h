// Reads rule-module source and engine text: sentences that declare marks, names and atoms and assign
// terms to names, and single terms as hosts send them and users type them. Every read has its own state,
// so reads may nest. Messages go to the store's error stream; nothing is thrown.
#pragma once

#include "include_path.h"
#include "term_store.h"

namespace ovr {

// Where read_source reads from.
enum SourceKind { kConsoleSource = 1, kFileSource = 2, kTextSource = 3 };

// What a read met: the errors it reported, and whether the input was refused as a whole (nested too
// deeply, too many errors, out of time, too little stack left), which leaves no term.
struct ReadOutcome {
    int errors = 0;
    bool refused = false;
};

// One term of a request text (code page 1251). The token that ends the term (a ";" for instance) and
// whatever follows it are ignored. Empty for a missing text or when no term could be read.
Handle<node> read_string_term(TermStore& ts, const Handle<StringCell>& text, ReadOutcome* outcome = nullptr);
// One term of the file; empty when the file cannot be opened or holds no term.
Handle<node> read_file_term(TermStore& ts, const Handle<StringCell>& path);
// One term typed on the console (the store's input stream, UTF-8), read up to the line that ends it.
Handle<node> read_console_term(TermStore& ts);

// Reads sentences up to the end of the source: the console, the file at the path `text`, or the text
// itself; then lets the interpreter bind its system names again. False when the source cannot be opened
// or too little stack is left to read it.
bool read_source(TermStore& ts, int kind, const Handle<StringCell>& text, ReadOutcome* outcome = nullptr);

}  // namespace ovr
