// The printers of the printing system (CUPS) and what the library needs to know of
// one: its resolution, its page and printable area, whether it takes pictures, and
// sending it a finished PDF document as one job.
//
// Every call asks the server anew (one request each); nothing is cached here. The server is the one
// libcups finds (CUPS_SERVER, the client configuration, or the local scheduler), and
// every call gives up after a few seconds without an answer (cups_connection.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gravo::platform::print {

struct Printer {
    std::string name;         // the queue name jobs are sent to
    std::string description;  // what the user is shown beside it (may be empty)
};

// Dots per inch across and down.
struct Resolution {
    int across = 300;
    int down = 300;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

// The sheet and the part of it the printer can mark, in points (1/72 inch) from the
// sheet's top left corner.
struct Media {
    double width = 612;   // US Letter when the printer names none
    double height = 792;
    double printableLeft = 0;
    double printableTop = 0;
};

struct PrinterProperties {
    // The destination's printer-resolution-default (for a queue with a PPD, CUPS
    // derives it from the PPD's DefaultResolution); 300 x 300 when it reports none.
    Resolution resolution;
    Media media;
    // Whether it accepts PDF, PostScript or a raster format, which is what carries
    // a picture to it. A queue that accepts none of them gets text only.
    bool takesPictures = true;
    bool takesPdf = true;    // application/pdf, what the page is made as
    bool takesText = false;  // text/plain, for a line of text alone
    std::string uri;         // where its jobs go
};

// What the printing system answered, or why it gave nothing: error is in words for
// the user (the system's own reason, or that it could not be reached or did not
// answer in time).
template <class T>
struct Answer {
    std::optional<T> value;
    std::string error;

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

// The queues the user may choose from (instances left out), default first; none when
// the system cannot be asked.
std::vector<Printer> printers();
// The system's default destination. None with no error when the system has no
// printer at all; an error when it has printers but no default, or cannot be asked.
Answer<std::string> defaultPrinter();
// None, with the reason, when no such printer is known or the system cannot be asked.
Answer<PrinterProperties> properties(const std::string& printer);

struct JobResult {
    int jobId = 0;       // 0: the job was not accepted
    std::string error;   // the server's reason when it was not
    bool accepted() const { return jobId != 0; }
};

inline constexpr const char* kPdfFormat = "application/pdf";
inline constexpr const char* kTextFormat = "text/plain";

// Sends document (of that MIME type) to the printer at uri (PrinterProperties::uri)
// as one job of one document titled jobName, and ends it.
JobResult printDocument(const std::string& uri, const std::string& jobName, const char* format,
                        std::string_view document);

}  // namespace gravo::platform::print
