/*
 * Converts between the engine's term trees and exact polynomials. Reading walks a tree, collects
 * monomials with rational coefficients and brings them to one denominator; writing sorts the
 * monomials in the engine's order and nests the nodes from the last one backwards. Both directions
 * go through a VariableTable whose numbers are what a Monomial stores, so operands that are to be
 * combined have to be read with the same table. The order of the output rests on ranks derived
 * from ls_can, not on those numbers.
 */
#include "polynomial_terms.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "contract.h"
#include "form_terms.h"
#include "number_terms.h"
#include "rationals.h"

namespace ovr {
namespace {

// A summand as it was read, before the coefficients get a common denominator. The same monomial
// may be pending more than once, as for x + x.
struct PendingTerm {
    Monomial monomial;
    mpq_class coefficient;
};

// add gathers summands in terms_ by recursion, and result is meant to be called once add has
// returned true. A failed add can leave entries behind, so a Reader is not reused for another
// term.
class Reader {
  public:
    Reader(Interpreter& in, VariableTable& vars) : in_(in), vars_(vars) {}

    bool add(const Handle<node>& t) {
        mpq_class q;
        Monomial m = 0;
        if (rational_value(in_, t, q)) {
            // Monomial 0, with no variable in it, marks the constant; ordered_monomials relies on
            // the same convention.
            terms_.push_back({0, q});
        } else if (is_append(in_, t) || is_component(in_, t)) {
            return add(t->arg(0)) && add(t->arg(1));
        } else if (is_factor(in_, t)) {
            mpq_class unit = 1;
            if (!rational_value(in_, t->arg(0), q)) return false;
            // The second argument may be a number as well: Factor(3, 2) is read as the constant 6.
            if (!rational_value(in_, t->arg(1), unit) && !power_product(t->arg(1), m)) return false;
            terms_.push_back({m, q * unit});
        } else if (power_product(t, m)) {
            terms_.push_back({m, 1});
        } else {
            return false;
        }
        return true;
    }

    RationalPolynomial result() const {
        // x/2 + 1/3 has the common denominator 6 and becomes 3x + 2 with the content 1/6. common
        // is a multiple of each denominator, so the integer division below leaves no remainder.
        mpz_class common = 1;
        for (const PendingTerm& t : terms_)
            mpz_lcm(common.get_mpz_t(), common.get_mpz_t(), t.coefficient.get_den_mpz_t());
        std::vector<Term> whole;
        whole.reserve(terms_.size());
        for (const PendingTerm& t : terms_)
            whole.push_back({t.monomial, t.coefficient.get_num() * (common / t.coefficient.get_den())});
        return RationalPolynomial::of(IntPolynomial::from_terms(std::move(whole)), mpq_class(1, common));
    }

  private:
    bool power_product(const Handle<node>& t, Monomial& m) {
        if (is_mcomponent(in_, t)) {
            Monomial a = 0, b = 0;
            if (!power_product(t->arg(0), a) || !power_product(t->arg(1), b)) return false;
            m = monomial_product(a, b);
            return true;
        }
        Handle<node> base = is_degree(in_, t) ? Handle<node>(t->arg(0)) : t;
        if (!is_variable(in_, base)) return false;
        long e = 1;
        if (is_degree(in_, t)) {
            const Handle<node>& exponent = t->arg(1);
            if (!in_.is_int(exponent)) return false;
            mpz_class z = TermStore::int_to_mpz(exponent);
            // The range is tested on the big integer, because get_si would cut a value that does
            // not fit in a long.
            if (z < 0 || z > kMaxExponent) return false;
            e = z.get_si();
        }
        // Reached only after the exponent has been accepted, so a rejected power does not take a
        // place in the table; x^0 does take one.
        int v = vars_.index_of(in_.atom_of(base));
        if (v < 0) return false;
        m = power_of(v, static_cast<int>(e));
        return true;
    }

    Interpreter& in_;
    VariableTable& vars_;
    std::vector<PendingTerm> terms_;
};

// A monomial as the engine orders it: its factors (rank, exponent, variable) by descending rank.
struct PowerFactor {
    int rank, exponent, variable;
};
using FactorList = std::vector<PowerFactor>;

FactorList factors_of(Interpreter& in, Monomial m, VariableTable& vars) {
    FactorList f;
    for (int v = 0; v < vars.size(); ++v)
        if (int e = exponent_of(m, v)) f.push_back({vars.rank(in, v), e, v});
    std::sort(f.begin(), f.end(), [](const PowerFactor& a, const PowerFactor& b) { return a.rank > b.rank; });
    return f;
}

// The engine's order of power products: factor by factor, the greater base first, then the greater
// exponent; a product that ends where the other goes on ranks above it.
int compare_power_products(const FactorList& a, const FactorList& b) {
    // Neither list may be empty, since entry 0 is read at once; ordered_monomials ensures this by
    // keeping the constant apart. With x ranked over y, x^2·y stands above x·y^3 through the
    // exponent of x, and x^2 stands above x^2·y because it ends first.
    for (std::size_t i = 0;; ++i) {
        const PowerFactor &x = a[i], &y = b[i];
        if (x.rank != y.rank) return x.rank > y.rank ? 1 : -1;
        if (x.exponent != y.exponent) return x.exponent > y.exponent ? 1 : -1;
        bool last_a = i + 1 == a.size(), last_b = i + 1 == b.size();
        if (last_a && last_b) return 0;
        if (last_a) return 1;
        if (last_b) return -1;
    }
}

struct OrderedMonomial {
    FactorList factors;
    mpq_class coefficient;
};

// The monomials of p other than the constant, in the engine's descending order, and the constant.
std::vector<OrderedMonomial> ordered_monomials(Interpreter& in, const RationalPolynomial& p,
                                               VariableTable& vars, mpq_class& constant) {
    std::vector<OrderedMonomial> out;
    constant = 0;
    for (const Term& t : p.primitive.terms()) {
        if (t.monomial == 0)
            constant = p.coefficient(t);
        else
            out.push_back({factors_of(in, t.monomial, vars), p.coefficient(t)});
    }
    std::sort(out.begin(), out.end(), [](const OrderedMonomial& a, const OrderedMonomial& b) {
        return compare_power_products(a.factors, b.factors) > 0;
    });
    return out;
}

// A coefficient as a number term: an INTEGER or RAT (a FLOAT when USERAT is off).
Handle<node> number_term(Interpreter& in, const mpq_class& q) {
    Handle<node> n = make_rat_node(in, q);
    return in.userat() ? n : rational_result(in, n);
}

Handle<node> power_product_term(Interpreter& in, const FactorList& factors, VariableTable& vars) {
    Handle<node> chain;
    // Working from the back puts the highest ranked factor outermost: x, y, z are nested as x with
    // (y with z). An empty list would return an empty handle.
    for (std::size_t i = factors.size(); i-- > 0;) {
        const PowerFactor& f = factors[i];
        Handle<node> power =
            make_degree(in, in.make_atom_node(vars.atom_at(f.variable)), in.make_int(f.exponent));
        chain = chain ? make_mcomponent(in, power, chain) : power;
    }
    return chain;
}

}  // namespace

int VariableTable::index_of(const Handle<atom>& a) {
    for (std::size_t i = 0; i < atoms_.size(); ++i)
        if (atoms_[i] == a) return static_cast<int>(i);
    // Numbers are given out in sequence and do not change afterwards, because monomials already
    // built refer to them.
    if (atoms_.size() == kMaxVariables) return -1;
    atoms_.push_back(a);
    return static_cast<int>(atoms_.size()) - 1;
}

int VariableTable::rank(Interpreter& in, int variable) {
    // When the table has grown since the last call, the ranks of all variables are computed anew.
    // A rank obtained earlier may then be out of date, so factor lists built before and after a
    // new variable must not be compared.
    if (ranks_.size() != atoms_.size()) {
        std::vector<Handle<node>> leaves;
        for (const Handle<atom>& a : atoms_) leaves.push_back(in.make_atom_node(a));
        std::vector<int> order(atoms_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(),
                  [&](int x, int y) { return holds(in, ls_can, leaves[x], leaves[y]); });
        ranks_.assign(atoms_.size(), 0);
        // Inverts the sorted sequence into places: the order 2, 0, 1 gives variable 0 the rank 1,
        // variable 1 the rank 2 and variable 2 the rank 0.
        for (std::size_t r = 0; r < order.size(); ++r) ranks_[order[r]] = static_cast<int>(r);
    }
    return ranks_[variable];
}

bool read_polynomial(Interpreter& in, const Handle<node>& term, VariableTable& vars,
                     RationalPolynomial& out) {
    Reader reader(in, vars);
    try {
        // Variables met before a failure stay in vars, so the table may have grown even when the
        // answer is false.
        if (!reader.add(term)) return false;
        out = reader.result();
    } catch (const exponent_overflow&) {
        // An exponent beyond the range of the arithmetic is reported like a term of a foreign
        // form, and the exception does not reach the caller.
        return false;
    }
    return true;
}

Handle<node> polynomial_term(Interpreter& in, const RationalPolynomial& p, VariableTable& vars) {
    mpq_class constant;
    std::vector<OrderedMonomial> monomials = ordered_monomials(in, p, vars, constant);
    if (monomials.empty()) return number_term(in, constant);
    Handle<node> head;
    // Starting with the last monomial leaves the leading one outermost in the Component chain. The
    // coefficient is written even when it is 1, so x enters as a Factor of 1 and the power of x.
    for (std::size_t i = monomials.size(); i-- > 0;) {
        const OrderedMonomial& m = monomials[i];
        Handle<node> monomial = in.make_node(
            in.mk.Factor, {number_term(in, m.coefficient), power_product_term(in, m.factors, vars)});
        head = head ? make_component(in, monomial, head) : monomial;
    }
    // The constant is passed on even when it is 0, so a lone monomial also goes through
    // make_append.
    return make_append(in, head, number_term(in, constant));
}

int leading_sign(Interpreter& in, const RationalPolynomial& p, VariableTable& vars) {
    mpq_class constant;
    std::vector<OrderedMonomial> monomials = ordered_monomials(in, p, vars, constant);
    // The sign comes from the engine's order, which can differ from the order in which the terms
    // are stored. The zero polynomial has no monomials and the constant 0, hence the sign 0.
    return sgn(monomials.empty() ? constant : monomials.front().coefficient);
}

RationalPolynomial with_positive_lead(Interpreter& in, const RationalPolynomial& p, VariableTable& vars) {
    // -2x + 3 becomes 2x - 3, while zero is returned as it is.
    return leading_sign(in, p, vars) < 0 ? -p : p;
}

}  // namespace ovr
