// The printers and jobs of printers.h on libcups: the list and the default from
// the destinations, a printer's properties from one Get-Printer-Attributes
// request for just what is needed, a job as one Print-Job request that carries
// the document (created, given its one document and ended in one exchange). Each
// call has a connection of its own that gives up when the server does not answer.
#include "printers.h"

#include <cups/cups.h>

#include "cups_connection.h"

#include <algorithm>
#include <memory>
#include <span>

namespace gravo::platform::print {

namespace {

// The list of all destinations, with its own release.
class Destinations {
public:
    explicit Destinations(const CupsConnection& server) : count_(cupsGetDests2(server.get(), &dests_)) {}
    ~Destinations() { cupsFreeDests(count_, dests_); }
    Destinations(const Destinations&) = delete;
    Destinations& operator=(const Destinations&) = delete;

    std::span<cups_dest_t> all() const {
        // A count of 0 or less gives an empty span rather than a huge size from the conversion.
        return {dests_, static_cast<std::size_t>(count_ > 0 ? count_ : 0)};
    }

private:
    // Must stay declared before count_: members are initialised in this order, and the call that
    // sets count_ stores the list here. The other way round, nullptr would overwrite the list.
    cups_dest_t* dests_ = nullptr;
    int count_;
};

struct DestDeleter {
    // A destination from cupsGetNamedDest is an array of one to libcups, so it is released as
    // such.
    void operator()(cups_dest_t* d) const { cupsFreeDests(1, d); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// Multiplying first keeps whole sheets whole: 27940 x 72 / 2540 is exactly 792.
constexpr double points(int hundredthsOfMm) {
    return hundredthsOfMm * 72.0 / 2540.0;
}

int integerIn(ipp_t* collection, const char* name) {
    ipp_attribute_t* a = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    // A missing attribute reads as 0. mediaIn relies on this: a 0 dimension means the size is
    // unknown, a 0 margin that printing starts at the edge.
    return a ? ippGetInteger(a, 0) : 0;
}

Resolution resolutionIn(ipp_t* attrs) {
    Resolution r;
    ipp_attribute_t* a = ippFindAttribute(attrs, "printer-resolution-default", IPP_TAG_RESOLUTION);
    if (!a) return r;
    int down = 0;
    ipp_res_t units = IPP_RES_PER_INCH;
    const int across = ippGetResolution(a, 0, &down, &units);
    // Without a usable value the caller gets the default Resolution.
    if (across <= 0 || down <= 0) return r;
    // Converted to dots per inch with the fraction dropped: 118 per cm is 299.72 and becomes 299.
    if (units == IPP_RES_PER_CM)
        return {static_cast<int>(across * 2.54), static_cast<int>(down * 2.54)};
    return {across, down};
}

Media mediaIn(ipp_t* attrs) {
    Media m;
    ipp_attribute_t* a = ippFindAttribute(attrs, "media-col-default", IPP_TAG_BEGIN_COLLECTION);
    // The size is a collection inside the media collection, while the margins lie beside it in
    // col. Both pointers refer into attrs and are not released here. If any level is missing, the
    // default Media is returned.
    ipp_t* col = a ? ippGetCollection(a, 0) : nullptr;
    ipp_attribute_t* sizeAttr = col ? ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t* size = sizeAttr ? ippGetCollection(sizeAttr, 0) : nullptr;
    if (!size) return m;
    const int width = integerIn(size, "x-dimension");
    const int length = integerIn(size, "y-dimension");
    if (width <= 0 || length <= 0) return m;
    m.width = points(width);
    m.height = points(length);
    m.printableLeft = points(integerIn(col, "media-left-margin"));
    m.printableTop = points(integerIn(col, "media-top-margin"));
    return m;
}

void formatsIn(ipp_t* attrs, PrinterProperties& p) {
    ipp_attribute_t* formats = ippFindAttribute(attrs, "document-format-supported", IPP_TAG_MIMETYPE);
    if (!formats) return;  // the server says nothing: assume a usual printer
    // Once the server names its formats, the list alone decides, so the assumed values are cleared
    // first. A list with just kTextFormat leaves takesText alone set, and printPage then sends the
    // title as a line of text; kPdfFormat sets both takesPdf and takesPictures.
    p.takesPictures = p.takesPdf = p.takesText = false;
    for (int i = 0; i < ippGetCount(formats); ++i) {
        const char* text = ippGetString(formats, i, nullptr);
        const std::string_view f = text ? text : "";
        p.takesPdf = p.takesPdf || f == kPdfFormat;
        p.takesText = p.takesText || f == kTextFormat;
        p.takesPictures = p.takesPictures || f == kPdfFormat || f == CUPS_FORMAT_POSTSCRIPT ||
                          f == "image/pwg-raster" || f == "image/urf" ||
                          f == "application/vnd.cups-raster";
    }
}

std::string lastError() {
    // libcups keeps the text of its latest operation, so this must be called before another
    // request replaces it.
    const char* text = cupsLastErrorString();
    return text && *text ? text : "unknown error";
}

// Why the server did not do what was asked: its own message, else its status's name.
std::string refusal(ipp_t* response) {
    ipp_attribute_t* message = ippFindAttribute(response, "status-message", IPP_TAG_TEXT);
    const char* text = message ? ippGetString(message, 0, nullptr) : nullptr;
    return text && *text ? text : ippErrorString(ippGetStatusCode(response));
}

bool refused(ipp_t* response) {
    return ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING;
}

// Why a request got no response: the connection failed, or the server answered
// with an HTTP error (which libcups has just recorded).
std::string noResponse(const CupsConnection& server) {
    return server.broken() ? server.failure() : lastError();
}

std::string printerCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " printer" : " printers");
}

// The address the server knows a queue of this name by, before asking it.
std::string localUri(const std::string& printer) {
    char uri[HTTP_MAX_URI];
    // The coding flag escapes characters in the queue's name that an address cannot hold as they
    // are, such as a space.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printer.c_str());
    return uri;
}

// The resource part of a printer's address (what the request is posted to).
std::optional<std::string> resourceOf(const std::string& uri) {
    char scheme[32], user[256], host[256], resource[HTTP_MAX_URI];
    int port = 0;
    // Statuses below HTTP_URI_STATUS_OK are errors. The other parts are split off and dropped:
    // requests go over the default CUPS connection, so the host in the address does not choose the
    // server.
    if (httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user,
                        host, sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK)
        return std::nullopt;
    return std::string(resource);
}

}  // namespace

std::vector<Printer> printers() {
    const CupsConnection server;
    if (!server) return {};
    const Destinations dests(server);
    std::vector<Printer> out;
    std::size_t defaultAt = 0;
    for (const cups_dest_t& d : dests.all()) {
        if (!d.name || d.instance) continue;
        if (d.is_default) defaultAt = out.size();
        const char* info = cupsGetOption("printer-info", d.num_options, d.options);
        out.push_back({d.name, info ? info : ""});
    }
    if (defaultAt < out.size())
        std::rotate(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(defaultAt),
                    out.begin() + static_cast<std::ptrdiff_t>(defaultAt) + 1);
    return out;
}

Answer<std::string> defaultPrinter() {
    const CupsConnection server;
    if (!server) return {std::nullopt, server.failure()};
    const Dest d(cupsGetNamedDest(server.get(), nullptr, nullptr));
    if (d) return {std::string(d->name), {}};
    if (server.broken()) return {std::nullopt, server.failure()};
    const Destinations dests(server);
    if (server.broken()) return {std::nullopt, server.failure()};
    if (dests.all().empty()) return {};
    return {std::nullopt, "the printing system has " + printerCount(dests.all().size()) +
                              " but no default one (lpoptions -d NAME chooses one)"};
}

Answer<PrinterProperties> properties(const std::string& printer) {
    static constexpr const char* kWanted[] = {"printer-resolution-default", "media-col-default",
                                              "document-format-supported", "printer-uri-supported"};
    const std::string uri = localUri(printer);
    Ipp request(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddStrings(request.get(), IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(std::size(kWanted)), nullptr, kWanted);
    const CupsConnection server;
    if (!server) return {std::nullopt, server.failure()};
    // cupsDoRequest takes the request and frees it.
    const Ipp attrs(cupsDoRequest(server.get(), request.release(), "/"));
    if (!attrs) return {std::nullopt, noResponse(server)};
    if (refused(attrs.get())) return {std::nullopt, refusal(attrs.get())};
    PrinterProperties p;
    p.resolution = resolutionIn(attrs.get());
    p.media = mediaIn(attrs.get());
    formatsIn(attrs.get(), p);
    ipp_attribute_t* where = ippFindAttribute(attrs.get(), "printer-uri-supported", IPP_TAG_URI);
    const char* supported = where ? ippGetString(where, 0, nullptr) : nullptr;
    p.uri = supported ? supported : uri;
    return {p, {}};
}

JobResult printDocument(const std::string& uri, const std::string& jobName, const char* format,
                        std::string_view document) {
    const auto resource = resourceOf(uri);
    if (!resource) return {0, "the printer's address is not valid"};
    const CupsConnection server;
    if (!server) return {0, server.failure()};
    const Ipp request(ippNewRequest(IPP_OP_PRINT_JOB));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 jobName.c_str());
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 format);
    if (cupsSendRequest(server.get(), request.get(), resource->c_str(), CUPS_LENGTH_VARIABLE) ==
        HTTP_STATUS_CONTINUE)
        cupsWriteRequestData(server.get(), document.data(), document.size());
    const Ipp response(cupsGetResponse(server.get(), resource->c_str()));
    if (!response) return {0, noResponse(server)};
    if (refused(response.get())) return {0, refusal(response.get())};
    ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
    const int jobId = id ? ippGetInteger(id, 0) : 0;
    if (jobId <= 0) return {0, "the printing system gave the job no number"};
    return {jobId, {}};
}

}  // namespace gravo::platform::print
