// The main of ombry_qt_tests: runs one registered Qt Test class as QTEST_MAIN would for an
// executable of its own, with a QApplication named after the class.
#include "support/QtTestMain.h"

#include "platform/qt/Modal.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

struct Entry
{
    qttest::Factory make;
    const char* file;
};

std::map<std::string, Entry>& classes()
{
    static std::map<std::string, Entry> all; // filled before main, in no set order
    return all;
}

int usage()
{
    std::fprintf(stderr, "usage: ombry_qt_tests CLASS [Qt Test options] | --expect CLASS...\nclasses:");
    for (const auto& [name, entry] : classes())
        std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

// Every registered class must be one CTest runs, or its tests would never run.
int expect(int argc, char** argv)
{
    std::set<std::string> listed(argv + 2, argv + argc);
    int faults = 0;
    for (const auto& [name, entry] : classes()) {
        if (!listed.erase(name)) {
            std::fprintf(stderr, "%s (%s) is not registered with CTest: add ombry_qt_test(%s ...)\n",
                         name.c_str(), entry.file, name.c_str());
            ++faults;
        }
    }
    for (const std::string& name : listed) {
        std::fprintf(stderr, "%s is registered with CTest but no source has OMBRY_QT_TEST(%s)\n",
                     name.c_str(), name.c_str());
        ++faults;
    }
    std::printf("%zu test classes, %d faults\n", classes().size(), faults);
    return faults == 0 ? 0 : 1;
}

} // namespace

bool qttest::add(const char* name, Factory make, const char* file)
{
    if (!classes().emplace(name, Entry{make, file}).second) {
        std::fprintf(stderr, "the test class %s is registered twice (%s)\n", name, file);
        std::abort();
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--expect") == 0)
        return expect(argc, argv);
    const auto found = argc >= 2 ? classes().find(argv[1]) : classes().end();
    if (found == classes().end())
        return usage();
    // The class's name leaves the arguments: Qt Test's own options follow it.
    for (int i = 1; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    argv[--argc] = nullptr;

    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QApplication::setApplicationName(QString::fromStdString(found->first));
    std::unique_ptr<QObject> test = found->second.make();
    QTest::setMainSourcePath(found->second.file, QT_TESTCASE_BUILDDIR);
    const int failures = QTest::qExec(test.get(), argc, argv);
    test.reset();
    // A hook outliving the tests was set with no UiDoc or ModalHookScope to take it away.
    if (currentModalHook()) {
        std::fprintf(stderr, "FAIL: %s leaves a modal hook set\n", found->first.c_str());
        return failures + 1;
    }
    return failures;
}
