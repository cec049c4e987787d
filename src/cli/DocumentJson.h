#pragma once
// The document as JSON, for `ombry-cli dump`: the stored values, texts decoded from Windows-1252.
#include <string>

class CObDoc;
struct ReportFonts;

std::string documentJson(CObDoc& doc, const ReportFonts& fonts);
