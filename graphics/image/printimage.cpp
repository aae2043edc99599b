// printimage: choose the printer (the remembered one, else the default, then the
// print dialog), copy the rectangle of the page under draw_mutex, lay the page out
// in the printer's dots and send it to the printer as one job.
//
// It returns 1 once the printing system has accepted the job, and 0 when nothing was
// printed: no printer, a cancelled dialog, or a job not accepted (said on standard
// error, with the printing system's reason).
//
// The lock is released as soon as the copy is made, before the document is drawn
// and sent: the copy is all the job reads, so a program that goes on drawing
// changes nothing of what is printed and never waits on the printing system.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "graphics.h"
#include "image/page_rect.h"
#include "image/print_layout.h"
#include "image/print_settings.h"
#include "platform/print/print_dialog.h"
#include "platform/print/print_job.h"
#include "platform/print/printers.h"
#include "window/window_table.h"

namespace {

namespace g = gravo;
namespace gdi = gravo::gdi;
namespace pr = gravo::platform::print;

constexpr const char* kDocumentName = "Windows GRAVO";
constexpr gdi::Pixel kPaper = 0x00FFFFFF;

void report(const std::string& text) {
    const std::string line = "printimage: " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The printer to print on, or empty when there is none or the user cancelled. A
// system without any printer is not reported (the 0 says it); one with printers but
// no default, or one that cannot be asked, is.
std::string choosePrinter(g::platform::WindowHandle owner) {
    std::string printer = g::image::pd_Printer.printer();
    if (printer.empty()) {
        const auto first = pr::defaultPrinter();
        if (!first) {
            if (!first.error.empty()) report(first.error + "; nothing printed");
            return {};
        }
        printer = g::image::pd_Printer.rememberFirst(*first);
    }
    const pr::PrinterChoice choice = pr::choosePrinter(printer, owner);
    switch (choice.outcome) {
        case pr::PrinterChoice::Outcome::Chosen:
            g::image::pd_Printer.remember(choice.printer);
            return choice.printer;
        case pr::PrinterChoice::Outcome::NoDialog:
            report("no print dialog (no display or no dialog tool); printing on " + printer);
            return printer;
        case pr::PrinterChoice::Outcome::Cancelled:
            break;
    }
    return {};
}

// The rectangle of the page as a bitmap of its own; what lies past the page stays
// paper white. Empty when the page could not be locked or the bitmap not made.
std::optional<gdi::Bitmap> copyPage(g::WindowData& w, int left, int top, int right, int bottom,
                                    bool active) {
    const g::image::PageRect r =
        g::image::heldToPage({left, top, right, bottom}, w.width, w.height);
    const int width = r.width();
    const int height = r.height();
    auto copy = gdi::Bitmap::create(width, height);
    if (!copy) return std::nullopt;
    const gdi::PixelView px = copy->pixels();
    for (int y = 0; y < px.height; ++y) std::fill_n(px.row(y), px.width, kPaper);

    g::DrawLock lock(w);
    if (!lock) return std::nullopt;
    const int page = active ? w.active_page.load() : w.visual_page.load();
    gdi::DrawingContext scratch;
    scratch.select(*copy);
    scratch.bitBlt({0, 0}, {width, height}, w.page_dc[static_cast<std::size_t>(page)],
                   {r.left, r.top}, gdi::RasterOp::SrcCopy);
    return copy;
}

// The page laid out in the printer's dots: the title, and the picture where the
// printer takes pictures.
pr::JobResult printPage(const pr::PrinterProperties& props, const std::string& title,
                        const gdi::Bitmap& picture, double width, double leftMargin,
                        double topMargin) {
    const g::image::PrintLayout layout =
        g::image::layoutPrintedPage(props.resolution, width, leftMargin, topMargin, !title.empty(),
                                    picture.width(), picture.height());
    pr::PageContent page{props.media, props.resolution, std::nullopt, std::nullopt};
    if (!title.empty()) page.title = pr::PageText{title, layout.title};
    if (props.takesPictures) page.picture = pr::PagePicture{picture, layout.picture};
    return pr::printPage(props, kDocumentName, page);
}

}  // namespace

int printimage(const char* title, double width_inches, double border_left_inches,
               double border_top_inches, int left, int top, int right, int bottom, bool active,
               void* hwnd) {
    const auto window = static_cast<g::platform::WindowHandle>(hwnd);
    const std::string printer = choosePrinter(window);
    if (printer.empty()) return 0;

    g::WindowData& w = *GRAVO__GetWindowDataPtr(window);
    const std::string text = title ? title : w.caption;
    const auto picture = copyPage(w, left, top, right, bottom, active);
    if (!picture) {
        report("the window's page could not be read; nothing printed");
        return 0;
    }

    const auto props = pr::properties(printer);
    if (!props) {
        report("printing on " + printer + " failed: " + props.error);
        return 0;
    }
    const pr::JobResult job =
        printPage(*props, text, *picture, width_inches, border_left_inches, border_top_inches);
    if (!job.accepted()) {
        report("printing on " + printer + " failed: " + job.error);
        return 0;
    }
    return 1;
}
