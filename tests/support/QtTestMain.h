#pragma once
// Every Qt Test class of the dialog and window tests is built into one executable, which runs the
// one class its first argument names (`ombry_qt_tests KeysTest [Qt Test options]`); CTest registers
// each class as a test of its own. A test file ends with OMBRY_QT_TEST(Class) where a file of its
// own executable would end with QTEST_MAIN(Class).
#include <QObject>

#include <memory>

namespace qttest {

using Factory = std::unique_ptr<QObject> (*)();
// Adds the class `name` (its source file: `file`); a name given twice stops the executable at once.
bool add(const char* name, Factory make, const char* file);

} // namespace qttest

#define OMBRY_QT_TEST(Class)                                                                                 \
    namespace {                                                                                              \
    const bool registered##Class = qttest::add(                                                              \
        #Class, [] { return std::unique_ptr<QObject>(std::make_unique<Class>()); }, __FILE__);               \
    }
