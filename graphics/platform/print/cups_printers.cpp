// The printers and jobs of printers.h on libcups: destinations from cupsGetDests2,
// properties from the destination's IPP attributes (cupsCopyDestInfo), jobs
// through cupsCreateJob / cupsStartDocument / cupsFinishDocument.
#include "printers.h"

#include <cups/cups.h>

#include <memory>
#include <span>

namespace gravo::platform::print {

namespace {

// The destinations list with its own release.
class Destinations {
public:
    Destinations() : count_(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests_)) {}
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    cups_dest_t* find(const char* name) const { return cupsGetDest(name, nullptr, count_, dests_); }
    std::span<cups_dest_t> all() const {
        return {dests_, static_cast<std::size_t>(count_ > 0 ? count_ : 0)};
    }

private:
    cups_dest_t* dests_ = nullptr;
    int count_;
};

struct DestInfoDeleter {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using DestInfo = std::unique_ptr<cups_dinfo_t, DestInfoDeleter>;

// Multiplying first keeps whole sheets whole: 27940 x 72 / 2540 is exactly 792.
constexpr double points(int hundredthsOfMm) {
    return hundredthsOfMm * 72.0 / 2540.0;
}

Resolution resolutionOf(cups_dest_t* dest, cups_dinfo_t* info) {
    Resolution r;
    ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (!a || ippGetValueTag(a) != IPP_TAG_RESOLUTION) return r;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(a, 0, &down, &units);
    if (across <= 0 || down <= 0) return r;
    if (units == IPP_RES_PER_CM) return {static_cast<int>(across * 2.54), static_cast<int>(down * 2.54)};
    return {across, down};
}

Media mediaOf(cups_dest_t* dest, cups_dinfo_t* info) {
    Media m;
    cups_size_t size{};
    if (!cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) return m;
    if (size.width <= 0 || size.length <= 0) return m;
    m.width = points(size.width);
    m.height = points(size.length);
    m.printableLeft = points(size.left);
    m.printableTop = points(size.top);
    return m;
}

bool takesPictures(cups_dest_t* dest, cups_dinfo_t* info) {
    ipp_attribute_t* formats = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format");
    if (!formats) return true;  // the server says nothing: assume a usual printer
    for (int i = 0; i < ippGetCount(formats); ++i) {
        const std::string_view f = ippGetString(formats, i, nullptr) ? ippGetString(formats, i, nullptr) : "";
        if (f == CUPS_FORMAT_PDF || f == CUPS_FORMAT_POSTSCRIPT || f == "image/pwg-raster" ||
            f == "image/urf" || f == "application/vnd.cups-raster")
            return true;
    }
    return false;
}

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "unknown error";
}

}  // namespace

std::vector<Printer> printers() {
    const Destinations dests;
    std::vector<Printer> out;
    for (const cups_dest_t& d : dests.all()) {
        if (d.instance) continue;
        const char* info = cupsGetOption("printer-info", d.num_options, d.options);
        Printer p{d.name, info ? info : ""};
        if (d.is_default)
            out.insert(out.begin(), std::move(p));
        else
            out.push_back(std::move(p));
    }
    return out;
}

std::optional<std::string> defaultPrinter() {
    const Destinations dests;
    const cups_dest_t* d = dests.find(nullptr);
    if (!d) return std::nullopt;
    return std::string(d->name);
}

std::optional<PrinterProperties> properties(const std::string& printer) {
    const Destinations dests;
    cups_dest_t* dest = dests.find(printer.c_str());
    if (!dest) return std::nullopt;
    PrinterProperties p;
    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
    if (!info) return p;
    p.resolution = resolutionOf(dest, info.get());
    p.media = mediaOf(dest, info.get());
    p.takesPictures = takesPictures(dest, info.get());
    return p;
}

JobResult printPdf(const std::string& printer, const std::string& jobName, std::string_view pdf) {
    JobResult r;
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), jobName.c_str(), 0, nullptr);
    if (job == 0) {
        r.error = lastError();
        return r;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, jobName.c_str(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        r.error = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
        return r;
    }
    const bool written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) ==
                         HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
        r.error = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
        return r;
    }
    r.jobId = job;
    return r;
}

}  // namespace gravo::platform::print
