#pragma once
// What the render suites share: a shell command's output, a PDF's page count and text as poppler's
// tools read them, and the arguments of `ombry-cli render` over a test folder.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The standard output of `command` run by the shell; empty when it cannot be started.
inline std::string commandOutput(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

// The "Pages:" line of `pdfinfo`, or its whole output when it has none (an error to show).
inline std::string pdfPagesLine(const std::string& pdf)
{
    return commandOutput("pdfinfo '" + pdf + "' 2>&1 | grep '^Pages:'");
}

// The page count pdfinfo reads, -1 when it reads none.
inline int pdfPageCount(const std::string& pdf)
{
    const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>&1");
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text of every page (page 0) or of one page, UTF-8 as pdftotext writes it; `options` are
// pdftotext's own (e.g. "-layout").
inline std::string pdfText(const std::string& pdf, int page = 0, const std::string& options = {})
{
    const std::string pages =
        page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
    return commandOutput("pdftotext " + options + (options.empty() ? "" : " ") + pages + "'" + pdf +
                         "' - 2>/dev/null");
}

// render REPORT-ARGS --data DIR --ini DIR/ombry.INI --today 250106 --pdf PDF
inline std::vector<std::string> renderArguments(const std::vector<std::string>& report,
                                                const std::filesystem::path& dir, const std::string& pdf)
{
    std::vector<std::string> all{"render"};
    all.insert(all.end(), report.begin(), report.end());
    all.insert(all.end(), {"--data", dir.string(), "--ini", (dir / "ombry.INI").string(), "--today", "250106",
                           "--pdf", pdf});
    return all;
}
