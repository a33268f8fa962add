// What a report asks of the preview side, and all it knows of it: one replaceable service
// that is handed the report and its generated pages, and the printing of pages. The
// preview window (Preview.h, Preview.cpp) is the service in use until another is set;
// tests put in one that keeps the pages instead of showing a window.
#pragma once
#include <string>

#include "report/PageModel.h"

namespace report {

class TPageReport;

class IPreviewService {
 public:
  virtual ~IPreviewService() = default;
  // Shows the pages and returns when the user is done with them.
  virtual void ShowPreview(TPageReport& report, const TReportPages& pages) = 0;
};

// The service in use; nullptr puts the preview window back.
void SetPreviewService(IPreviewService* service);
IPreviewService& PreviewService();

// Opens the print dialog and prints the pages (all, or the range chosen) to the printer
// chosen there; returns false when the user cancels.
bool PrintReportPages(const TReportPages& pages, const std::string& title);

}  // namespace report
