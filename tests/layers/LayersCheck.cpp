// Reads the #include lines of a source tree and names, by file and line, every include that runs
// against the layers: app -> ui -> rules, reports, exchange -> store -> platform, backup -> store;
// cli uses all but ui and app; the Qt-free folders include no Qt header. Exit 0 when the tree keeps them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer of a path below src/: its first folder, with the Qt sides of platform and reports
// apart and every ui area as one.
std::string layerOf(const std::string& relative)
{
    const auto slash = relative.find('/');
    if (slash == std::string::npos)
        return {};
    const std::string top = relative.substr(0, slash);
    if ((top == "platform" || top == "reports") && relative.compare(slash, 4, "/qt/") == 0)
        return top + "/qt";
    return top;
}

const std::map<std::string, std::set<std::string>>& allowedIncludes()
{
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"platform/qt", {"platform", "platform/qt"}},
        {"store", {"store", "platform"}},
        {"rules", {"rules", "store", "platform"}},
        {"reports", {"reports", "rules", "store", "platform"}},
        {"reports/qt", {"reports/qt", "reports", "rules", "store", "platform", "platform/qt"}},
        {"exchange", {"exchange", "rules", "store", "platform"}},
        {"backup", {"backup", "store", "platform"}},
        {"ui",
         {"ui", "rules", "reports", "reports/qt", "exchange", "backup", "store", "platform", "platform/qt"}},
        {"app",
         {"app", "ui", "rules", "reports", "reports/qt", "exchange", "backup", "store", "platform",
          "platform/qt"}},
        {"cli", {"cli", "rules", "reports", "reports/qt", "exchange", "backup", "store", "platform"}},
    };
    return allowed;
}

bool isQtFree(const std::string& layer)
{
    return layer == "platform" || layer == "store" || layer == "rules" || layer == "reports" ||
           layer == "exchange" || layer == "backup";
}

std::string joined(const std::set<std::string>& layers)
{
    std::string out;
    for (const auto& l : layers)
        out += (out.empty() ? "" : ", ") + l;
    return out;
}

int checkFile(const fs::path& file, const std::string& relative, std::ostream& out)
{
    const std::string layer = layerOf(relative);
    const auto rule = allowedIncludes().find(layer);
    if (rule == allowedIncludes().end()) {
        out << relative << ":1: folder '" << layer << "' is not one of the layers\n";
        return 1;
    }
    static const std::regex projectInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex qtInclude(R"(^\s*#\s*include\s*<(Q[A-Za-z]*)(/[^>]*)?>)");
    std::ifstream in(file);
    std::string line;
    int lineNo = 0, faults = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::smatch m;
        if (std::regex_search(line, m, projectInclude)) {
            const std::string target = m[1];
            const std::string targetLayer = layerOf(target);
            if (targetLayer.empty())
                continue; // a file of the same folder (moc output, string tables)
            if (!rule->second.count(targetLayer)) {
                out << relative << ":" << lineNo << ": includes \"" << target << "\" (" << targetLayer
                    << "), but " << layer << " may include only " << joined(rule->second) << "\n";
                ++faults;
            }
        } else if (isQtFree(layer) && std::regex_search(line, m, qtInclude)) {
            out << relative << ":" << lineNo << ": includes <" << m[1] << m[2] << ">, but " << layer
                << " is Qt-free\n";
            ++faults;
        }
    }
    return faults;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: layers_check SRC_FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    int faults = 0;
    for (const auto& f : files)
        faults += checkFile(f, fs::relative(f, root).generic_string(), std::cout);
    std::cout << files.size() << " files, " << faults << " includes against the layers\n";
    return faults == 0 ? 0 : 1;
}
