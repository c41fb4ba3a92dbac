// The engine's base object: numeric parameters, the symbol tables of marks, names and atoms, the
// streams, the built-in marks, and the operations that build, inspect, compare and copy terms.
#pragma once

#include <gmpxx.h>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cells.h"
#include "handle.h"
#include "node_pool.h"
#include "report.h"
#include "term.h"

namespace ovr {

class TempList;

// The marks every term store creates, in the order their handles are kept.
struct BuiltinMarks {
    Handle<mark> INTEGER, FLOAT, STRING, BINARY, ATOM, NAME, APPLMRK, ARRAYMRK, NIL, RealNum, PeriodNum, RAD,
        DEGREE, RAT, COMPLEX, Real_Num, Period_Num, Factor, Component, Append, MComponent, GLAlgebra, Interval,
        Sets, AA;
};

class TermStore : public RefCounted {
    // The first member, so that it ends last: the nodes the store's other members hold are dropped by then.
    OwnedNodePool node_pool_;

public:
    static constexpr int kListSize = 100;

    TermStore();
    ~TermStore() override;

    // The defaults step: parameters, streams, empty tables and the built-in marks. Run once after construction.
    void set_parameters();

    // Parameters.
    // Bits of every float this machine makes; never GMP's process-wide default precision.
    int float_precision = 100;
    int float_digits = 16;
    int hash_prefix = 10;
    int param_a = 8;
    int hash_size = 256;
    int max_aryty = 32000;
    int param_b = 0;
    int32_t default_int = -1;
    double default_float = -1.0;

    // Streams. The engine's voice is the machine's log, which its host gives with set_log_stream: printed
    // terms and answers go to the output stream, every message of the engine (reports, reader errors,
    // failures) to the error stream, and both are the log. Without a log both are the console stream,
    // written a line at a time. Procedures may redirect the output stream for a while (a captured print,
    // the double buffer); messages stay in the log.
    void set_log_stream(std::ostream* log) { out_ = err_ = log != nullptr ? log : &console_; }
    std::ostream& out_stream() const { return *out_; }
    void set_out_stream(std::ostream* s) { out_ = s; }
    std::ostream& err_stream() const { return *err_; }
    void set_err_stream(std::ostream* s) { err_ = s; }
    // Shows everything written to the console first, so that a prompt is seen before the read.
    std::istream& in_stream() {
        console_buffer_.flush_all();
        return *in_;
    }
    void set_in_stream(std::istream* s) { in_ = s; }
    std::ostream& console_stream() { return console_; }
    std::ostringstream string_stream;
    char message_buffer[256] = {};

    BuiltinMarks mk;
    // Marks made so far; it numbers them in their order of creation (mark::serial).
    uint64_t marks_created = 0;
    // Counts the changes to what a text finds: a mark, name or atom made, a mark defined or given an
    // infix text. What was found by a text may be remembered while the count stays the same.
    uint64_t symbols_changed = 0;
    // What the reader remembers of the texts it looked up (a type of its own).
    std::shared_ptr<void> reader_memo;

    // Texts.
    int hash(std::string_view text) const;
    static Handle<StringCell> make_text(std::string_view text);
    // The object's text handle; for an empty handle the spare text, emptied first (as every spare slot is
    // at each hand-out), so nothing written into a spare slot is ever read back.
    Handle<StringCell>& text_of(const Handle<mark>& m) { return m ? m->text : spare(spare_text_); }
    Handle<StringCell>& text_of(const Handle<atom>& a) { return a ? a->text : spare(spare_text_); }

    // Symbol tables: find yields an empty handle when absent; get creates the object then.
    Handle<mark> find_mark(std::string_view text) const;
    Handle<name> find_name(std::string_view text) const;
    Handle<atom> find_atom(std::string_view text) const;
    Handle<mark> find_mark_by_infix(std::string_view infix) const;
    Handle<mark> get_mark(std::string_view text);
    Handle<name> get_name(std::string_view text);
    Handle<atom> get_atom(std::string_view text);
    void insert_mark(const Handle<mark>& m);
    // Records that a mark of the table took an infix text, so find_mark_by_infix finds it without a walk
    // of the table; mark::set_infix calls it.
    void index_infix(mark& m);
    void insert_name(const Handle<name>& n);
    void insert_atom(const Handle<atom>& a);
    // Walks every object of a table, bucket by bucket, newest first within a bucket.
    template <class F>
    void for_each_mark(F f) const { walk(mark_table_, f); }
    template <class F>
    void for_each_name(F f) const { walk(name_table_, f); }
    template <class F>
    void for_each_atom(F f) const { walk(atom_table_, f); }

    bool define_mark(const Handle<mark>& m, int aryty, int priority, uint8_t flags, const Handle<StringCell>& infix);
    int priority_of(const Handle<mark>& m) const { return m ? m->priority() : 0; }

    // Names and NAME leaves.
    Handle<node>& value_of(const Handle<name>& n) { return n ? n->value() : nil_fallback(); }
    Handle<node>& element_of(const Handle<name>& n, int i) { return n ? (*n)[i] : nil_fallback(); }
    Handle<name> name_of(const Handle<node>& t) const;
    int name_index_of(const Handle<node>& t) const;
    // The element a NAME leaf designates; for any other term an emptied spare slot. Inline: rule
    // applications reach `yes` through it every time.
    Handle<node>& name_slot_of(const Handle<node>& t) {
        if (!is_name(t)) {
            dummy_slot_.release();
            return dummy_slot_;
        }
        auto* ref = static_cast<NameRef*>(t->args()[0].raw());
        return (*ref->name)[ref->index];
    }
    bool set_value(const Handle<name>& n, Handle<node> v);
    bool set_element(const Handle<name>& n, int i, Handle<node> v);

    // Leaf and node makers. new_node is the one place nodes are made: n empty arguments (a leaf of a
    // mark when n is 0), or no mark and no argument after a report when n is beyond max_aryty.
    Handle<node> new_node(const Handle<mark>& m, int n) {
        NodePool* pool = node_pool_.get();
        void* memory = pool->allocate();
        try {
            return Handle<node>::adopt_new(::new (memory) node(this, pool, m, n, max_aryty));
        } catch (...) {  // no memory for the argument slots
            pool->release(memory);
            throw;
        }
    }
    Handle<node> new_node(int n) { return new_node(Handle<mark>(), n); }
    // A leaf of the mark with the payload in its slot; the payload's count goes to the leaf.
    Handle<node> new_leaf(const Handle<mark>& m, Handle<node> payload, int size) {
        NodePool* pool = node_pool_.get();
        return Handle<node>::adopt_new(::new (pool->allocate()) node(this, pool, m, std::move(payload), size));
    }
    // A value cell in the store's pool, beside the nodes.
    template <class Cell, class... Args>
    Handle<Cell> new_cell(Args&&... args) {
        static_assert(sizeof(PooledCell<Cell>) <= sizeof(node), "a pooled cell fits a node's block");
        NodePool* pool = node_pool_.get();
        void* memory = pool->allocate();
        try {
            return Handle<Cell>::adopt_new(::new (memory) PooledCell<Cell>(pool, std::forward<Args>(args)...));
        } catch (...) {
            pool->release(memory);
            throw;
        }
    }
    Handle<node> make_nil();
    Handle<node> make_int_node(Handle<IntCell> cell) { return new_leaf(mk.INTEGER, cell.move_as<node>(), 4); }
    Handle<node> make_int(int32_t v) { return make_int_node(new_cell<IntCell>(v)); }
    Handle<node> make_int_node_sized(int words, Handle<BigIntCell> cell);
    Handle<node> make_float_node(Handle<FloatCell> cell);
    Handle<node> make_float(const mpf_class& v) { return make_float_node(new_cell<FloatCell>(v)); }
    Handle<node> make_string_node(Handle<StringCell> cell);
    Handle<node> make_string(std::string_view text) { return make_string_node(make_text(text)); }
    Handle<node> make_atom_node(Handle<atom> a);
    Handle<node> make_name_node(Handle<name> n, int index);
    // A node of the mark with n arguments, each a new NIL node.
    Handle<node> make_node_with_mark(const Handle<mark>& m, int n);
    // A node of the mark with the given arguments; an empty argument becomes a new NIL node.
    Handle<node> make_node(const Handle<mark>& m, std::initializer_list<Handle<node>> args);
    // An integer leaf, small or big by its value.
    Handle<node> mpz_to_node(const mpz_class& z);

    // Type tests and payload getters; every test compares marks by identity.
    const Handle<mark>& mark_of(const Handle<node>& t) const { return t ? t->mark() : empty_mark_; }
    bool is_nil(const Handle<node>& t) const { return t && t->mark() == mk.NIL; }
    bool is_name(const Handle<node>& t) const { return t && t->mark() == mk.NAME; }
    bool is_int(const Handle<node>& t) const { return t && t->mark() == mk.INTEGER; }
    bool is_small_int(const Handle<node>& t) const { return is_int(t) && t->size() == 4; }
    bool is_float(const Handle<node>& t) const { return t && t->mark() == mk.FLOAT; }
    bool is_string(const Handle<node>& t) const { return t && t->mark() == mk.STRING; }
    bool is_atom(const Handle<node>& t) const { return t && t->mark() == mk.ATOM; }
    Handle<atom> atom_of(const Handle<node>& t) const;
    Handle<IntCell> int_of(const Handle<node>& t) const;
    Handle<FloatCell> float_of(const Handle<node>& t) const;
    Handle<StringCell> string_of(const Handle<node>& t) const;
    Handle<node>& arg(const Handle<node>& t, int i) { return t ? t->arg(i) : spare(spare_node_); }
    int aryty_of(const Handle<node>& t) const { return t ? t->aryty() : 0; }

    // Element access into leaf payloads; an index out of range reports and yields element 0.
    Handle<IntCell> int_vali(const Handle<node>& t, int i);
    char* str_vali(const Handle<node>& t, int i);
    char* bin_vali_ch(const Handle<node>& t, int i);

    // The node reached by following argument indexes; -1 ends the path, at most 29 are followed.
    Handle<node> valn(const Handle<node>& t, std::initializer_list<int> path);

    int equal_leaf(const Handle<node>& a, const Handle<node>& b) const;
    int equal_terms(const Handle<node>& a, const Handle<node>& b) const;
    // Copies the tree of nodes; payload cells, atoms and name references are shared.
    Handle<node> copy_term(const Handle<node>& source);
    // A new node with the mark, shape and argument handles of a real node: its arguments are shared.
    // Nearly every node keeps its slots inside: those are copied with their number known at compile time.
    Handle<node> copy_node(const Handle<node>& source) {
        static_assert(HandleVector<node>::kInline == 2);
        switch (source->args().count()) {
            case 0:
                return copy_inline<0>(*source);
            case 1:
                return copy_inline<1>(*source);
            case 2:
                return copy_inline<2>(*source);
            default:
                return copy_wide_node(source);
        }
    }
    // Replaces the destination's content in place by the source's; every holder sees the change.
    int assign(const Handle<node>& dest, const Handle<node>& source);

    // GMP bridges.
    static mpz_class int_to_mpz(const Handle<node>& t);
    bool int_differs(const Handle<node>& t, long v) const {
        return t->size() == 4 ? static_cast<IntCell*>(t->arg(0).raw())->value != v : int_to_mpz(t) != v;
    }
    std::string float_to_text(const mpf_class& x) const;

    // Lists of marks and terms taken from the names lst_marks, lst_atoms and lst_names.
    void load_mark_list(const Handle<name>& list);
    void load_atom_list(const Handle<name>& list);
    void load_name_list(const Handle<name>& list);
    std::array<Handle<mark>, kListSize> mark_list;
    std::array<Handle<node>, kListSize> atom_list;
    std::array<Handle<node>, kListSize> name_list;

    // Node list: nodes whose flags a dump clears and whose owner is verified.
    HandleVector<node> node_list;
    void clear_node_flags(uint8_t mask);
    // Reports and yields false when a listed node belongs to another store.
    bool check_node_list();

    Handle<TempList> temp_list;

    // Writes a term as a sentence of rule text, shared sub-terms under temporary names.
    int dump_term(const Handle<node>& term);

    Handle<node>& spare_node() { return spare(spare_node_); }

    // Hooks the interpreter fills in for the reader: statement marks are declared without a warning,
    // and system names are bound again after a source has been read.
    virtual bool is_statement_mark(const Handle<mark>& m) const { return m == mk.APPLMRK || m == mk.ARRAYMRK; }
    virtual void bind_system_names() {}
    // Set when the machine's watchdog ended the request; long reads look at it now and then.
    virtual bool timed_out() const { return false; }
    // The machine's include path: the folders INCLUDE sentences look along and may reach, resolved once
    // when the machine starts. Never the process environment, which every machine of the process shares.
    std::vector<std::filesystem::path> include_folders;

private:
    // The cases of assign other than a source and a destination that both keep their slots inline.
    [[gnu::noinline]] int assign_slots(node* d, node* s);
    [[gnu::cold, gnu::noinline]] int refuse_assign();
    // A node whose N slots are inside it is made in one step, its slots copied as it is built.
    template <int N>
    Handle<node> copy_inline(const node& source) {
        NodePool* pool = node_pool_.get();
        return Handle<node>::adopt_new(::new (pool->allocate())
                                           node(this, pool, source, std::integral_constant<int, N>()));
    }
    [[gnu::noinline]] Handle<node> copy_wide_node(const Handle<node>& source) {
        const int count = source->args().count();
        Handle<node> copy = new_node(source->mark(), 0);
        copy->set_shape(source->aryty(), source->size());
        HandleVector<node>& to = copy->args();
        to.resize(count, copy->pool_);
        for (int i = 0; i < count; ++i) ::new (&to[i]) Handle<node>(source->args()[i]);  // into empty slots
        return copy;
    }
    template <class T>
    static Handle<T>& spare(Handle<T>& slot) {
        slot.release();
        return slot;
    }
    template <class T, class F>
    static void walk(const HandleVector<T>& table, F& f) {
        for (const Handle<T>& head : table)
            for (Handle<T> o = head; o; o = o->next) f(o);
    }
    template <class T>
    Handle<T> find_in(const HandleVector<T>& table, std::string_view text) const;
    template <class T>
    void insert_in(HandleVector<T>& table, const Handle<T>& o);
    Handle<node>& nil_fallback();

    // One console buffer per store: machines in different threads never share its held line.
    ConsoleStreamBuf console_buffer_;
    std::ostream console_;
    std::ostream* out_;
    std::ostream* err_;
    std::istream* in_;

    HandleVector<mark> mark_table_;
    // Every mark of the table that was given an infix text, by that text. An entry stays when the mark's
    // flag or text changes later: a lookup checks its candidates.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::unordered_map<std::string, std::vector<Handle<mark>>, TextHash, std::equal_to<>> infix_index_;
    HandleVector<name> name_table_;
    HandleVector<atom> atom_table_;

    Handle<mark> empty_mark_;
    Handle<node> spare_node_;
    Handle<StringCell> spare_text_;
    Handle<node> dummy_slot_;
    Handle<node> nil_fallback_;
};

// Three-way order of texts, bytes taken as signed values; a missing text is greater than anything.
int ascii_compare(const char* a, const char* b);

}  // namespace ovr
