// The workspace's only way to the rewriting engine: one engine instance on the rule module matrix.skein,
// requests of solve type 1 built from matrices, rows and numbers, and answers parsed back into values.
// Every number of the workspace comes from here; the model itself only moves texts.
//
// A request succeeds only with a value: an empty answer, no answer, an answer word ("NORES", "TIME_OUT",
// "DIVISION_BY_ZERRO", "INTERVAL_ERROR") or an answer with the wrong number of values is an error whose
// text says which, and no element ever takes it as a value. Without an engine every request fails so.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lang_table.h"
#include "matrix.h"

namespace bridge {
class LoadedEngine;
}
namespace ovr {
class Machine;
}

namespace morvena {

// One answer: the value, or why there is none.
struct EngineAnswer {
    std::string value;
    std::string error;
    bool ok() const { return error.empty(); }
};

// A matrix computed by the engine, or why it could not be.
struct MatrixAnswer {
    Matrix matrix;
    std::string error;
    bool ok() const { return error.empty(); }
};

class Calculator {
  public:
    static constexpr const char* kModuleOption = "-l matrix.skein";
    static constexpr const char* kInitError = "Не удалось инициализировать МОТОК";
    static constexpr const char* kNoEngine = "no engine";
    static constexpr const char* kNoAnswer = "no answer";

    // Loads ovrm.so from the engine folder and starts an engine on matrix.skein. A missing library is
    // logged ("Не удалось загрузить ovrm.so") and leaves a calculator without an engine; an engine that
    // does not start throws std::runtime_error(kInitError). The current folder is never changed.
    Calculator(const std::filesystem::path& engine_folder, LogSink log);
    // Destroys the engine instance, then unloads the library.
    ~Calculator();
    Calculator(const Calculator&) = delete;
    Calculator& operator=(const Calculator&) = delete;

    bool has_engine() const { return machine_ != nullptr; }

    // One request of solve type 1, as it is sent.
    EngineAnswer evaluate(std::string_view request);
    // The value of a number expression written as the workspace writes values ("1/2", "-3"), cleaned.
    EngineAnswer value_of(std::string_view expression);
    // a / b, cleaned.
    EngineAnswer divide(std::string_view a, std::string_view b);
    // Whether two values are equal as numbers ("2/4" and "1/2", "0/1" and "0"); nothing when the engine
    // cannot tell (an operand that is no number, no engine).
    std::optional<bool> same_value(std::string_view a, std::string_view b);
    std::optional<bool> is_zero(std::string_view value);

    // The whole matrix as one request operand: '((1,2),(3,4))'.
    static std::string matrix_to_expression(const Matrix& m);

    // Engine operations; each leaves its operands unchanged. Rows are 1-based.
    MatrixAnswer add_row_multiple(const Matrix& m, int source_row, std::string_view factor, int target_row);
    MatrixAnswer multiply_row(const Matrix& m, int row, std::string_view factor);
    MatrixAnswer add_matrices(const Matrix& m1, const Matrix& m2);
    MatrixAnswer multiply_matrices(const Matrix& m1, const Matrix& m2);
    // 1 by 1: the product of the values of row 1.
    MatrixAnswer row_product(const Matrix& m);

    // Operations that only move elements.
    static Matrix swap_rows(const Matrix& m, int a, int b);
    static Matrix swap_columns(const Matrix& m, int a, int b);
    static Matrix insert_row(const Matrix& m, int i);
    static Matrix insert_column(const Matrix& m, int j);
    static Matrix delete_row(const Matrix& m, int i);
    static Matrix delete_column(const Matrix& m, int j);

  private:
    // The answer's values, which must number `count`.
    static std::optional<std::vector<std::string>> split_values(const std::string& answer, std::size_t count);
    // A matrix of the size holding the answer's values in row order.
    static MatrixAnswer filled(int rows, int columns, const std::string& answer);

    LogSink log_;
    std::ostream engine_log_{nullptr};  // the engine's lines are not the pupil's business
    std::unique_ptr<bridge::LoadedEngine> engine_;
    ovr::Machine* machine_ = nullptr;
};

}  // namespace morvena
