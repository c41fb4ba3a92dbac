// Writes a term in infix notation with every node it reaches more than once (shared, or on a cycle)
// written once under a temporary name and referred to as name[index] elsewhere, so that shared and
// cyclic terms print finitely.
#pragma once

#include <unordered_set>

#include "interpreter.h"
#include "temp_list.h"

namespace ovr {

// The text of a STRING node as written bare; empty for a node that holds none.
const char* string_text(const TermStore& ts, const Handle<node>& t);

class SharedTermWriter {
  public:
    explicit SharedTermWriter(Interpreter& in);

    // The term, then one line "name[index]" and the node for every shared node. 1, or 0 after a message
    // when the temporary names ran out.
    int write_tree(const Handle<node>& term);

  private:
    void collect_shared(const Handle<node>& term);
    int write(const Handle<node>& t, bool references);
    int write_infix(const Handle<node>& t);
    void write_leaf(const Handle<node>& t);
    void write_signed(const std::string& digits);

    Interpreter& in_;
    std::ostream& os_;
    Handle<TempList> names_;
    std::unordered_set<const node*> shared_;
    Handle<mark> add_;  // the module's "ADD", which sets the brackets of Component sums
};

}  // namespace ovr
