#pragma once
// `ombry-cli generate`: writes the large sample folder, creating the folder when it is missing.
#include <iosfwd>

struct CommonOptions;

struct GenerateOptions
{
    int year = 0;        // the year the folder is meant to be opened in; 0: this year
    bool limits = false; // every table as full as its ids allow, in place of the large folder
};

int runGenerate(const CommonOptions& options, const GenerateOptions& generate, std::ostream& out,
                std::ostream& err);
