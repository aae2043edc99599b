// Printing through the Windows printing system: the printers the spooler knows,
// the system's print dialog (PrintDlgA) run beside the owner's message loop, and a
// page drawn on the printer's device context between StartDocA and EndDoc: the
// title with a 10-point sans font, the picture by one StretchDIBits in printer dots.
// The device context's origin is the corner of the printable area already.
#include <windows.h>
// After windows.h, which they build on.
#include <commdlg.h>
#include <winspool.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/modal_dialog.h"
#include "platform/print/print_dialog.h"
#include "platform/print/print_job.h"
#include "platform/print/printers.h"
#include "platform/win32/pixel_info.h"
#include "platform/win32/print_page.h"
#include "platform/win32/window.h"

namespace gravo::platform::print {

namespace {

// Finds, offers and prints on the spooler's printers, with the printer's name as the link between
// the steps. properties opens a device context on a name and records its resolution, whether it
// takes pictures, and the name itself as uri; printPage opens a fresh context from that uri. No
// context outlives the call that opened it. Failures travel back as text built from the system's
// last error.
constexpr int kTitlePoints = 10;

// Pairs CreateDCA with DeleteDC, so that each early return in properties and printPage releases
// the context.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using PrinterDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Empty when the printer cannot be opened; both callers test for that before using it.
PrinterDc printerDc(const std::string& printer) {
    return PrinterDc(CreateDCA(nullptr, printer.c_str(), nullptr, nullptr));
}

// A movable block holding DEVNAMES for printer, so that the dialog starts on it.
HGLOBAL devNamesFor(const std::string& printer) {
    // The three extra bytes end the driver, device and output names. For "Lab" and a DEVNAMES of 8
    // bytes the block has 14: driver at 8, device at 9 to 12 with its null, output at 13.
    const std::size_t size = sizeof(DEVNAMES) + printer.size() + 3;
    // Zero filling matters: the empty driver and output names are never written, only pointed at.
    // The caller owns the block and frees it.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!block) return nullptr;
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    names->wDriverOffset = sizeof(DEVNAMES);  // empty
    names->wDeviceOffset = static_cast<WORD>(sizeof(DEVNAMES) + 1);
    names->wOutputOffset = static_cast<WORD>(sizeof(DEVNAMES) + printer.size() + 2);  // empty
    std::memcpy(reinterpret_cast<char*>(names) + names->wDeviceOffset, printer.c_str(),
                printer.size() + 1);
    GlobalUnlock(block);
    return block;
}

// The name is copied out before the unlock, as the pointer holds only while the block is locked. A
// missing block gives an empty name, which choosePrinter takes as no choice.
std::string deviceNameIn(HGLOBAL devNames) {
    if (!devNames) return {};
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    if (!names) return {};
    std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    GlobalUnlock(devNames);
    return device;
}

// To be called straight after the failing call, before another one replaces the error code.
std::string systemError(const char* what) {
    return std::string(what) + " failed (error " + std::to_string(GetLastError()) + ")";
}

void drawTitle(HDC dc, const PageText& title) {
    // A point is 1/72 inch, so at 600 dots per inch this is 10 * 600 / 72, rounded to 83. The
    // minus sign asks for that height of the characters themselves rather than of the cell with
    // its leading.
    const int height = -MulDiv(kTitlePoints, GetDeviceCaps(dc, LOGPIXELSY), 72);
    HFONT font = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "Arial");
    // GDI does not delete a font that is still selected, so the old one is kept to be put back
    // first. Without a new font the title is drawn in the context's current one.
    const HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // Makes topLeft the upper left corner of the text, not a point on its baseline.
    SetTextAlign(dc, TA_TOP | TA_LEFT);
    TextOutA(dc, title.topLeft.x, title.topLeft.y, title.text.c_str(),
             static_cast<int>(title.text.size()));
    if (old) SelectObject(dc, old);
    if (font) DeleteObject(font);
}

// The picture's rows are the drawing layer's pixels, 32 bits, top row first.
bool drawPicture(HDC dc, const PagePicture& picture) {
    const gdi::PixelView view = picture.pixels.pixels();
    // StretchDIBits wants the rows in one block, so they are copied one by one whatever their
    // spacing in the bitmap. Rows of 32-bit pixels need no padding: 5 pixels are 20 bytes.
    std::vector<gdi::Pixel> rows(static_cast<std::size_t>(view.width) * view.height);
    for (int y = 0; y < view.height; ++y)
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * view.width, view.row(y),
                    static_cast<std::size_t>(view.width) * sizeof(gdi::Pixel));
    const BITMAPINFO info = win32::pixelInfo(view.width, view.height);
    SetStretchBltMode(dc, COLORONCOLOR);  // every dot one pixel's colour, no smoothing
    // The number of rows drawn; 0 or GDI_ERROR (-1) when it failed.
    return StretchDIBits(dc, picture.at.left, picture.at.top, picture.at.width(),
                         picture.at.height(), 0, 0, view.width, view.height, rows.data(), &info,
                         DIB_RGB_COLORS, SRCCOPY) > 0;
}

}  // namespace

// The title goes first, so a picture that overlaps it covers it. On a device that takes no
// pictures the picture is left out and the page still counts as drawn.
std::string drawPage(HDC dc, const PageContent& page, bool takesPictures) {
    if (page.title) drawTitle(dc, *page.title);
    if (page.picture && takesPictures && !drawPicture(dc, *page.picture))
        return systemError("StretchDIBits");
    return {};
}

namespace {

// The names of the printers the spooler knows, local ones and connections.
std::vector<std::string> printerNames() {
    std::vector<std::string> out;
    DWORD needed = 0, count = 0;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    // The first call only asks for the size of the buffer; 0 means there is nothing to list. The
    // level, 4, must match the PRINTER_INFO_4A that the buffer is read as.
    EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return out;
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count)) return out;
    const auto* entries = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    // The entries' names point into buffer, so they are copied before it goes.
    for (DWORD i = 0; i < count; ++i)
        out.emplace_back(entries[i].pPrinterName ? entries[i].pPrinterName : "");
    return out;
}

std::optional<std::string> systemDefault() {
    DWORD size = 0;
    // The size counts the closing null: "Lab" gives 4, and the resize below cuts the string back
    // to 3.
    GetDefaultPrinterA(nullptr, &size);
    if (size == 0) return std::nullopt;
    std::string name(size, '\0');
    if (!GetDefaultPrinterA(name.data(), &size)) return std::nullopt;
    name.resize(std::strlen(name.c_str()));
    if (name.empty()) return std::nullopt;
    return name;
}

}  // namespace

// The default printer comes first, the others in the spooler's order. With no default, or one that
// is not listed, the order is unchanged.
std::vector<Printer> printers() {
    std::vector<Printer> out;
    const auto first = systemDefault();
    for (std::string& name : printerNames()) {
        Printer p{std::move(name), ""};
        // Compares p.name because name has already been moved from.
        if (first && p.name == *first)
            out.insert(out.begin(), std::move(p));
        else
            out.push_back(std::move(p));
    }
    return out;
}

// Having no printers at all gives neither a name nor a message; printers without a default give a
// message, such as "the system has 2 printers but no default one".
Answer<std::string> defaultPrinter() {
    if (auto name = systemDefault()) return {std::move(name), {}};
    const std::size_t count = printerNames().size();
    if (count == 0) return {};
    return {std::nullopt, "the system has " + std::to_string(count) +
                              (count == 1 ? " printer" : " printers") + " but no default one"};
}

// Opening a context is also the test that the printer exists. If the device reports no usable
// resolution, the one props starts with stays.
Answer<PrinterProperties> properties(const std::string& printer) {
    const PrinterDc dc = printerDc(printer);
    if (!dc) return {std::nullopt, systemError("opening the printer")};
    PrinterProperties props;
    const int across = GetDeviceCaps(dc.get(), LOGPIXELSX),
              down = GetDeviceCaps(dc.get(), LOGPIXELSY);
    if (across > 0 && down > 0) props.resolution = {across, down};
    props.takesPictures = (GetDeviceCaps(dc.get(), RASTERCAPS) & RC_BITBLT) != 0;
    props.uri = printer;
    return {props, {}};
}

JobResult printPage(const PrinterProperties& props, const std::string& jobName,
                    const PageContent& page) {
    const PrinterDc dc = printerDc(props.uri);
    if (!dc) return {0, systemError("opening the printer")};
    DOCINFOA doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = jobName.c_str();
    // A positive result is the spooler's job number, returned on success; 0 in the result means
    // failure.
    const int job = StartDocA(dc.get(), &doc);
    if (job <= 0) return {0, systemError("StartDoc")};
    std::string error;
    if (StartPage(dc.get()) <= 0) {
        error = systemError("StartPage");
    } else {
        error = drawPage(dc.get(), page, props.takesPictures);
        // EndPage stands first in the condition so that it runs even when drawing failed; the
        // earlier error is then kept, being nearer the cause.
        if (EndPage(dc.get()) <= 0 && error.empty()) error = systemError("EndPage");
    }
    if (!error.empty()) {
        // Drops the job instead of ending it, so a page that failed halfway is not sent on. The
        // error text was built before this call could change the last error.
        AbortDoc(dc.get());
        return {0, error};
    }
    if (EndDoc(dc.get()) <= 0) return {0, systemError("EndDoc")};
    return {job, {}};
}

// Without a display the preselected name is returned with NoDialog. An owner that is null or of
// another backend gives a dialog without an owner window.
PrinterChoice choosePrinter(const std::string& preselected, WindowHandle owner) {
    if (!backend().hasDisplay()) return {PrinterChoice::Outcome::NoDialog, preselected};
    auto* ownerWindow = dynamic_cast<win32::Win32Window*>(owner);
    PRINTDLGA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = ownerWindow ? ownerWindow->hwnd() : nullptr;
    dialog.hDevNames = devNamesFor(preselected);
    dialog.Flags =
        PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nCopies = 1;
    BOOL chosen = FALSE;
    // The dialog writes to chosen and dialog, locals of this function, which are read only after
    // runModal returns.
    const bool ownerClosed = runModal(owner, [&] { chosen = PrintDlgA(&dialog); });
    const std::string printer = chosen ? deviceNameIn(dialog.hDevNames) : std::string();
    // Both blocks are freed whatever the answer, and only after the name was copied out. The
    // handles are read from dialog again because it may have replaced ours, and hDevMode is one it
    // made itself.
    if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (ownerClosed || !chosen || printer.empty()) return {};
    return {PrinterChoice::Outcome::Chosen, printer};
}

}  // namespace gravo::platform::print
