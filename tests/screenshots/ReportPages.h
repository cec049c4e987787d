#pragma once
// Every printed report of the report sample as PNG pages (report_NAME-N.png) in `folder`; the
// number of reports that could not be drawn or written.
#include <QString>

int reportPages(const QString& folder);
