/*
 * Keeps the table of user messages and the two settings shared by the whole process. A lookup by
 * id alone takes the current language and passes it to the lookup by id and language, which
 * searches the table; MakeException puts the text found into an exception. The table is constant
 * and the settings are atomic, so these functions can be called from several threads without a
 * lock. The two settings are independent of each other, and a reader may see one changed before
 * the other.
 */
#include "messages.h"

#include <atomic>

#include "fp_exception.h"

namespace formulapad {
namespace {

// English applies until SetMessageLanguage is called. A change affects only texts looked up later,
// because MessageText returns copies.
std::atomic<Language> g_language{Language::english};
// The starting grade is 7.
std::atomic<int> g_grade{7};

// One message with its text in each language. A new row must fill all three texts: one left out
// would be a null pointer, and MessageText builds a std::string from the pointer without a test.
// Where there is no translation, the row repeats the same text, as 1004 does. A text may hold line
// breaks, as the Russian text of 1012 does.
struct MessageRow {
    // Ids may have gaps and the lookup does not need them in order, but they must be unique: of
    // two rows with the same id, only the first would be found.
    int id;
    const char* english;
    const char* russian;
    const char* ukrainian;
};

// clang-format off
constexpr MessageRow kMessages[] = {
    {1000, "Drop Target registrtion failed. Drag&Drop operation will be unavailable.",
           "Не удалось провести инициализацию для операций Drag&Drop\nВ связи с этим нельзя будет перемещать выражения в формуле.",
           "Не вдалось провести ініціалізацію для операцій Drag&Drop\nУ зв'язку з цим не можна буде переміщувати вирази у формулі."},
    {1004, "Unknown template", "Unknown template", "Unknown template"},
    {1006, "Unknown error.", "Неизвестная ошибка.", "Невідома помилка."},
    {1007, "Cannot set top left position of the formula bacause of the reference point is not a top left point.",
           "Ошибка при установке позиции редактора.", "Помилка при встановленні позиції редактора."},
    {1008, "Cannot add lexem. Unknown lexem type.", "Невозможно вставить лексему. Неопределённый тип.",
           "Неможливо вставити лексему. Невизначений тип."},
    {1009, "Cannot rebuild tree.", "Не удалось перестроить дерево.", "Не вдалося перебудувати дерево."},
    {1010, "Error: Maybe, wrong syntax.", "Ошибка: возможно, неверный синтаксис.", "Помилка: можливо, невірний синтаксис."},
    {1011, "Syntax error: wrong syntax.", "Синтаксическая ошибка.", "Синтаксична помилка."},
    {1012, "Syntax error: the template must start from left template symbol.",
           "Синтаксическая ошибка:\nшаблон должен начинаться с символа начала шаблона.",
           "Синтаксична помилка:\nшаблон повинен прчинатись із символа початку шаблону."},
    {1013, "Syntax error: not found end of the template name.",
           "Синтаксическая ошибка: не найден конец имени шаблона.",
           "Синтаксична помилка: не знайдено кінець ім'я шаблону."},
    {1014, "Syntax error: separation symbol not found.",
           "Синтаксическая ошибка: ожидается символ \"разделитель шаблона\".",
           "Синтаксична помилка: очікується символ \"роздільник шаблону\"."},
    {1015, "Syntax error: separation symbol found, expected end of template symbol.",
           "Синтаксическая ошибка: ожидается символ конца шаблона, найден разделитель шаблона.",
           "Синтаксична помилка: очікується символ кінця шаблону, знайдено роздільник шаблону."},
    {1016, "Syntax error: not found end of the last argument. Expected end of template.",
           "Синтаксическая ошибка: не найден конец последнего аргумента шаблона. Ожидается символ конца шаблона.",
           "Синтаксична помилка: не знайдено кінець останнього аргументу шаблона. Очікується символ кінця шаблону."},
    {1017, "Error when creating mixed frac.", "Ошибка при создании смешанной дроби.", "Помилка при створені мішаного дробу."},
    {1018, "Error: mixed frac must contain only digits.", "Ошибка: смешанная дробь должна содержать только цифры.",
           "Помилка: мішаний дріб повинен містити лише цифри."},
    {1019, "Error when loading XML Document. It may be not formated in a right way.",
           "Ошибка при загрузке XML документа. Возможно, он неверно отформатирован.",
           "Помилка при завантаженні XML документу. Можливо він невірно відформатованій."},
    {1020, "Unknown error during translating MathML to internal syntax.",
           "Ошибка при переводе MathML во внутренний синтаксис.", "Помилка при переведенні MathML у внутрішній синтаксис."},
    {1021, "Syntax error: lost closing bracket.", "Синтаксическая ошибка: потеряна закрывающая скобка.",
           "Синтаксична помилка: втрачена закриваюча дужка."},
    {1022, "Syntax error: lost openning bracket.", "Синтаксическая ошибка: потеряна открывающая скобка.",
           "Синтаксична помилка: втрачена відкриваюча дужка."},
    {1023, "Horizontal bar", "Горизонтальная черта деления", "Горизонтальна риска ділення"},
    {1024, "Mixed number", "Смешанная дробь", "Мішаний дріб"},
    {1025, "Simple fraction", "Обыкновенная дробь", "Звичайний дріб"},
    {1026, "Index", "Индекс", "Індекс"},
    {1027, "Power", "Степень", "Степінь"},
    {1028, "System sign", "Знак системы", "Знак системи"},
    {1029, "Union sign", "Знак объединения", "Знак об'єднання"},
    {1030, "Round brackets", "Круглые скобки", "Круглі дужки"},
    {1031, "Absolute sign", "Знак модуля", "Знак модуля"},
    {1032, "Less or equivalent", "Меньше или равно", "Меньше або дорівнює"},
    {1033, "More or equivalent", "Больше или равно", "Більше або дорівнює"},
    {1034, "The formula has been copied to the clipboard", "Формула скопирована в буфер обмена",
           "Формулу скопійовано до буферу обміну"},
    {1035, "Cannot insert lexeme. There are too many enbaded levels.",
           "Невозможно вставить лексему. Слишком высокий уровень вложенности.",
           "Не можна вставити лексему. Занадто високий рівень вкладеності."},
    {1036, "Unsupported symbol found", "Найден недопустимый символ", "Знайдено недопустимий символ"},
    {1037, "Not equal", "Не равно", "Не дорівнює"},
    {1038, "Infinity sign", "Знак бесконечности", "Знак нескінченності"},
    {1039, "Unite", "Объединение", "Об'єднання"},
    {1040, "Intersect", "Пересечение", "Перетин"},
    {1041, "Corner", "Угол", "Кут"},
    {1042, "Degree", "Градус", "Градус"},
    {1043, "Perpenicular", "Перпендикуляр", "Перпендикуляр"},
    {1044, "Empty set", "Пустое множество", "Пуста множина"},
    {1045, "Plus/minus", "Плюс/минус", "Плюс/мінус"},
    {1046, "Double arrow", "Двойная стрелка", "Подвійна стрілка"},
    {1047, "=>", "=>", "=>"},
    {1048, "<=", "<=", "<="},
    {1049, "Belongs", "Принадлежит", "Належить"},
    {1050, "Not belongs", "Не принадлежит", "Не належить"},
    {1052, "Square root", "Квадратный корень", "Квадратний корінь"},
    {1053, "Real", "Вся числовая ось", "Вся числова вісь"},
    {1054, "Progression member", "Член прогрессии", "Член прогресії"},
    {1055, "Logical Yes", "Логическое Да", "Логічне Так"},
    {1056, "Logical No", "Логическое Нет", "Логічне Ні"},
};
// clang-format on

}  // namespace

Language MessageLanguage() { return g_language.load(); }
void SetMessageLanguage(Language language) { g_language.store(language); }
int SchoolGrade() { return g_grade.load(); }
// The grade is stored as given, with no range check, so SchoolGrade returns whatever was set last.
void SetSchoolGrade(int grade) { g_grade.store(grade); }

// The language is read once and then passed by value, so a change from another thread during the
// search cannot affect this call.
std::string MessageText(int id) { return MessageText(id, MessageLanguage()); }

// Searches the table from the top and returns the first match as a new string, which the caller
// owns. For 1041 and Russian it passes over the rows up to 1040 and returns the second text of the
// next row, "Угол". An id without a row, such as 1051, runs through the whole table and gets the
// fallback.
std::string MessageText(int id, Language language) {
    for (const auto& row : kMessages) {
        if (row.id != id) continue;
        // There is no default case, so a compiler that checks enum switches can point here when a
        // language is added. A value outside the three, made by a cast, leaves the switch, lets
        // the loop run on and ends at the fallback.
        switch (language) {
            case Language::english: return row.english;
            case Language::russian: return row.russian;
            case Language::ukrainian: return row.ukrainian;
        }
    }
    // The fallback is in English whatever language was asked for, and it is an ordinary string: a
    // caller gets no other sign that the id was not found.
    return "Unknown message";
}

// The code and the message id are independent: the id only selects the text and is not passed on,
// so a handler can tell errors with the same code apart only by their text. That text is fixed
// here, in the language current when the exception is made, and later language changes do not
// alter it. An unknown id does not fail but gives an exception that says "Unknown message".
CFPException MakeException(int code, int id) { return CFPException(code, MessageText(id)); }

}  // namespace formulapad
