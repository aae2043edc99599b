// Printing in the browser: one printer, the browser's own print, which shows its
// dialog (printer, paper, copies) itself. The page is laid out in CSS pixels (96 to
// the inch) on a US Letter sheet, as the browser's print of a page without its own
// size takes it.
#include <cstring>

#include "platform/print/print_dialog.h"
#include "platform/print/print_job.h"
#include "platform/print/printers.h"
#include "platform/web/page.h"

namespace gravo::platform::print {
namespace {

constexpr const char* kBrowser = "Browser";
constexpr int kCssPixelsPerInch = 96;

// The picture's rows one after the other.
std::vector<std::uint32_t> rowsOf(const gdi::Bitmap& bitmap) {
    const gdi::PixelView view = bitmap.pixels();
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
    for (int y = 0; y < view.height; ++y) out.insert(out.end(), view.row(y), view.row(y) + view.width);
    return out;
}

}  // namespace

std::vector<Printer> printers() {
    return {{kBrowser, "The browser's print"}};
}

Answer<std::string> defaultPrinter() {
    return {std::string(kBrowser), {}};
}

Answer<PrinterProperties> properties(const std::string& printer) {
    if (printer != kBrowser) return {std::nullopt, "no printer is called " + printer};
    PrinterProperties props;
    props.resolution = {kCssPixelsPerInch, kCssPixelsPerInch};
    props.uri = kBrowser;
    return {props, {}};
}

JobResult printPage(const PrinterProperties& /*props*/, const std::string& /*jobName*/,
                    const PageContent& page) {
    web::page::PrintedPage printed;
    std::vector<std::uint32_t> rows;
    if (page.picture) {
        rows = rowsOf(page.picture->pixels);
        printed.pixels = rows;
        printed.width = page.picture->pixels.width();
        printed.height = page.picture->pixels.height();
        printed.at = page.picture->at;
    }
    if (page.title) {
        printed.title = page.title->text;
        printed.titleAt = page.title->topLeft;
    }
    if (!web::page::print(printed)) return {0, "the browser could not open its print"};
    return {1, {}};
}

JobResult printDocument(const std::string& /*uri*/, const std::string& /*jobName*/,
                        const char* /*format*/, std::string_view /*document*/) {
    return {0, "the browser prints pages, not documents"};
}

// The browser's print shows the choice of printer itself.
PrinterChoice choosePrinter(const std::string& /*preselected*/, WindowHandle /*owner*/) {
    return {PrinterChoice::Outcome::Chosen, kBrowser};
}

}  // namespace gravo::platform::print
