/*
 * Turns operations on numbers, rows and matrices into text requests for one engine instance and
 * parses the answers back into values. The requests pass through evaluate, which recodes the text
 * both ways and reports failure as an error string instead of throwing. Row and matrix answers
 * then go through split_values, which checks their number before an element is stored. Results are
 * built apart from the operands, so a failure halfway leaves the caller's matrix as it was. The
 * constructor decides whether there is an engine at all, and a null machine_ is the sign that
 * there is none.
 */
#include "calculator.h"

#include <stdexcept>

#include "loaded_engine.h"
#include "text_encoding.h"
#include "text_functions.h"

namespace morvena {
namespace {

// Values 1 and 2 with separator "," give "(1,2)"; an empty list gives "()".
std::string row_text(const std::vector<std::string>& values, const char* separator) {
    std::string text = "(";
    for (std::size_t k = 0; k < values.size(); ++k) text += (k > 0 ? separator : "") + values[k];
    return text + ")";
}

// A plain integer written in digits, perhaps with a minus: its zero test needs no engine.
bool is_plain_integer(std::string_view value) {
    std::size_t start = !value.empty() && value[0] == '-' ? 1 : 0;
    // Rejects both the empty text and a lone minus, which have no digit for the loop to check.
    if (start == value.size()) return false;
    for (std::size_t k = start; k < value.size(); ++k)
        if (value[k] < '0' || value[k] > '9') return false;
    return true;
}

bool is_answer_word(std::string_view answer) {
    for (const char* word : {"NORES", "TIME_OUT", "DIVISION_BY_ZERRO", "INTERVAL_ERROR"})
        if (answer == word) return true;
    return false;
}

}  // namespace

Calculator::Calculator(const std::filesystem::path& engine_folder, LogSink log) : log_(std::move(log)) {
    engine_ = std::make_unique<bridge::LoadedEngine>(engine_folder / "ovrm.so");
    if (!engine_->loaded()) {
        if (log_) log_("Не удалось загрузить ovrm.so: " + engine_->error());
        engine_.reset();
        // machine_ is still null here, so the object stays usable and evaluate answers kNoEngine.
        return;
    }
    std::string library = engine_->path().string();
    if (!engine_->init(library.c_str(), kModuleOption, &machine_, &engine_log_)) {
        // The instance may exist after a failed start; it is freed before the error leaves.
        engine_->remove(machine_, 1);
        machine_ = nullptr;
        // The destructor does not run for an object whose constructor throws, which is why the
        // instance had to be removed just above.
        throw std::runtime_error(kInitError);
    }
}

Calculator::~Calculator() {
    // engine_ is empty after a failed load. The instance goes first because remove is reached
    // through the library, which the member engine_ holds until this body has ended.
    if (engine_) engine_->remove(machine_, 1);
}

// Sends the request as CP1251 and returns the answer in UTF-8, uncleaned. The callers normalize
// the request and clean the value themselves, as the raw answer may be needed for a further
// request.
EngineAnswer Calculator::evaluate(std::string_view request) {
    if (machine_ == nullptr) return {{}, kNoEngine};
    std::string error;
    std::optional<std::string> sent = platform::utf8_to_cp1251(request, &error);
    if (!sent) return {{}, "the request cannot be written for the engine: " + error};
    char* answer = nullptr;
    engine_->getres(sent->c_str(), 1, &answer, machine_);
    // The answer is copied before its buffer is handed back to the engine. The second argument of
    // remove is 0 for an answer and 1 for the machine.
    std::string text = answer != nullptr ? answer : "";
    engine_->remove(answer, 0);
    if (text.empty()) return {{}, kNoAnswer};
    // An answer word becomes the error text itself, so a caller can tell a division by zero from a
    // time-out.
    if (is_answer_word(text)) return {{}, text};
    std::optional<std::string> value = platform::cp1251_to_utf8(text, &error);
    if (!value) return {{}, "the engine's answer cannot be read: " + error};
    return {*value, {}};
}

EngineAnswer Calculator::value_of(std::string_view expression) {
    EngineAnswer answer = evaluate(normalize(expression));
    if (answer.ok()) answer.value = clean_result(answer.value);
    return answer;
}

EngineAnswer Calculator::divide(std::string_view a, std::string_view b) {
    // The parentheses keep each operand whole: "1/2" and "-3" are joined as "(1/2)/!(-3)" before
    // normalizing.
    EngineAnswer answer = evaluate(normalize("(" + std::string(a) + ")/!(" + std::string(b) + ")"));
    if (answer.ok()) answer.value = clean_result(answer.value);
    return answer;
}

std::optional<bool> Calculator::same_value(std::string_view a, std::string_view b) {
    // Plain integers are compared here without the engine, so "007" equals "7" even when none is
    // loaded. At most 17 characters always fit a long long, so stoll cannot overflow. Longer
    // numbers, fractions and "-0" go to the engine.
    if (is_plain_integer(a) && is_plain_integer(b) && a != "-0" && b != "-0" && a.size() < 18 &&
        b.size() < 18)
        return std::stoll(std::string(a)) == std::stoll(std::string(b));
    EngineAnswer difference = evaluate("(" + normalize(a) + ")-!(" + normalize(b) + ")");
    // An empty optional means undecided, not unequal; callers must test for it before reading the
    // bool.
    if (!difference.ok()) return std::nullopt;
    return clean_result(difference.value) == "0";
}

std::optional<bool> Calculator::is_zero(std::string_view value) { return same_value(value, "0"); }

std::string Calculator::matrix_to_expression(const Matrix& m) {
    std::string text = "(";
    for (int i = 1; i <= m.rows(); ++i) text += (i > 1 ? "," : "") + row_text(m.row(i), ",");
    return normalize(text + ")");
}

std::optional<std::vector<std::string>> Calculator::split_values(const std::string& answer,
                                                                 std::size_t count) {
    std::vector<std::string> values;
    // Cleaning comes first because the loop cuts at each comma without regard to parentheses.
    // "1,2,3" gives three values, while "1,,3" and an empty text leave an empty piece and are
    // refused.
    std::string text = clean_result(answer);
    for (std::size_t start = 0;;) {
        std::size_t comma = text.find(',', start);
        values.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (const std::string& v : values)
        if (v.empty()) return std::nullopt;
    if (values.size() != count) return std::nullopt;
    return values;
}

// Takes two requests: the source row times the factor, then that answer plus the target row. Only
// the target row changes in the result. On failure the matrix comes back unchanged beside the
// error.
MatrixAnswer Calculator::add_row_multiple(const Matrix& m, int source_row, std::string_view factor,
                                          int target_row) {
    if (source_row < 1 || source_row > m.rows() || target_row < 1 || target_row > m.rows())
        return {m, "no such row"};
    std::string scaled_request =
        normalize(row_text(m.row(source_row), ", ")) + "**!(" + normalize(factor) + ")";
    EngineAnswer scaled = evaluate(scaled_request);
    if (!scaled.ok()) return {m, scaled.error};
    // The first answer is used raw, put in parentheses so that it reads as one row operand.
    EngineAnswer sum = evaluate(normalize("(" + scaled.value + ")") + " +++ " +
                                normalize(row_text(m.row(target_row), ", ")));
    if (!sum.ok()) return {m, sum.error};
    std::optional<std::vector<std::string>> values = split_values(sum.value, m.columns());
    if (!values) return {m, "the answer does not fit the row: " + sum.value};
    Matrix result = m;
    for (int k = 1; k <= m.columns(); ++k) result.set_value(target_row, k, (*values)[k - 1]);
    // The engine text is derived from all the elements, so it is rebuilt after the last one is
    // set.
    result.set_engine_text(matrix_to_expression(result));
    return {result, {}};
}

MatrixAnswer Calculator::multiply_row(const Matrix& m, int row, std::string_view factor) {
    if (row < 1 || row > m.rows()) return {m, "no such row"};
    EngineAnswer scaled = evaluate(normalize(row_text(m.row(row), ", ")) + "**!(" + normalize(factor) + ")");
    if (!scaled.ok()) return {m, scaled.error};
    std::optional<std::vector<std::string>> values = split_values(scaled.value, m.columns());
    if (!values) return {m, "the answer does not fit the row: " + scaled.value};
    Matrix result = m;
    for (int k = 1; k <= m.columns(); ++k) result.set_value(row, k, (*values)[k - 1]);
    result.set_engine_text(matrix_to_expression(result));
    return {result, {}};
}

// A misfit returns a new matrix of the asked size with the error, not one of the operands, so
// callers must check ok() before using it.
MatrixAnswer Calculator::filled(int rows, int columns, const std::string& answer) {
    std::optional<std::vector<std::string>> values =
        split_values(answer, static_cast<std::size_t>(rows) * columns);
    Matrix result(rows, columns);
    if (!values)
        return {result, "the answer does not fit a " + std::to_string(rows) + " by " +
                            std::to_string(columns) + " matrix: " + answer};
    // Values lie row after row: with 3 columns, element (2,1) is at index (2-1)*3+1-1 = 3.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j) result.set_value(i, j, (*values)[(i - 1) * columns + j - 1]);
    result.set_engine_text(matrix_to_expression(result));
    return {result, {}};
}

MatrixAnswer Calculator::add_matrices(const Matrix& m1, const Matrix& m2) {
    if (m1.rows() != m2.rows() || m1.columns() != m2.columns()) return {m1, "the matrices differ in size"};
    EngineAnswer sum = evaluate(matrix_to_expression(m1) + " +++ " + matrix_to_expression(m2));
    if (!sum.ok()) return {m1, sum.error};
    return filled(m1.rows(), m1.columns(), sum.value);
}

MatrixAnswer Calculator::multiply_matrices(const Matrix& m1, const Matrix& m2) {
    if (m1.columns() != m2.rows()) return {m1, "the matrices do not fit for a product"};
    // A column times a row: both operands would read as plain lists, which the module takes for a row and
    // a column. Row i of the product is the row times the i-th value instead.
    if (m1.columns() == 1 && m1.rows() > 1) {
        // m2 has a single row here, as its row count equals m1's one column. The column 2, 3 times
        // the row (4,5) gives (8,10) and then (12,15). Each row costs a request, and one failure
        // drops the whole product.
        Matrix result(m1.rows(), m2.columns());
        for (int i = 1; i <= m1.rows(); ++i) {
            MatrixAnswer line = multiply_row(m2, 1, m1.value(i, 1));
            if (!line.ok()) return {m1, line.error};
            for (int j = 1; j <= m2.columns(); ++j) result.set_value(i, j, line.matrix.value(1, j));
        }
        result.set_engine_text(matrix_to_expression(result));
        return {result, {}};
    }
    // The left operand is written by rows and the right one by columns: 5,6 over 7,8 is sent as
    // "((5, 7), (6, 8))" before normalizing.
    std::string rows = "(", columns = "(";
    for (int i = 1; i <= m1.rows(); ++i) rows += (i > 1 ? ", " : "") + row_text(m1.row(i), ", ");
    for (int j = 1; j <= m2.columns(); ++j) columns += (j > 1 ? ", " : "") + row_text(m2.column(j), ", ");
    EngineAnswer product = evaluate(normalize(rows + ")") + " *** " + normalize(columns + ")"));
    if (!product.ok()) return {m1, product.error};
    return filled(m1.rows(), m2.columns(), product.value);
}

MatrixAnswer Calculator::row_product(const Matrix& m) {
    std::string text = "((";
    // The separator closes one factor and opens the next, so the row 2, 3, 4 becomes "((2)*!(
    // 3)*!( 4))". Rows below the first are ignored.
    for (int j = 1; j <= m.columns(); ++j) text += (j > 1 ? ")*!( " : "") + m.value(1, j);
    EngineAnswer product = evaluate(normalize(text + "))"));
    if (!product.ok()) return {m, product.error};
    Matrix result;
    result.set_value(1, 1, clean_result(product.value));
    return {result, {}};
}

namespace {

// A copy of the matrix with one of its own element moves applied.
template <class Move>
Matrix moved(const Matrix& m, Move move) {
    Matrix copy = m;
    move(copy);
    return copy;
}

}  // namespace

// Being static, this and the five moves below work without an engine. The indices are passed on
// unchecked, so their range is a matter for Matrix.
Matrix Calculator::swap_rows(const Matrix& m, int a, int b) {
    return moved(m, [&](Matrix& c) { c.swap_rows(a, b); });
}

Matrix Calculator::swap_columns(const Matrix& m, int a, int b) {
    return moved(m, [&](Matrix& c) { c.swap_columns(a, b); });
}

Matrix Calculator::insert_row(const Matrix& m, int i) {
    return moved(m, [&](Matrix& c) { c.insert_row(i); });
}

Matrix Calculator::insert_column(const Matrix& m, int j) {
    return moved(m, [&](Matrix& c) { c.insert_column(j); });
}

Matrix Calculator::delete_row(const Matrix& m, int i) {
    return moved(m, [&](Matrix& c) { c.remove_row(i); });
}

Matrix Calculator::delete_column(const Matrix& m, int j) {
    return moved(m, [&](Matrix& c) { c.remove_column(j); });
}

}  // namespace morvena
