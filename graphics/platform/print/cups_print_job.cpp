// A page through CUPS: a PDF document drawn with cairo, or, for a queue that takes
// plain text alone, the title as a line of text.
#include "platform/print/latin1.h"
#include "platform/print/pdf_page.h"
#include "platform/print/print_job.h"

namespace gravo::platform::print {

JobResult printPage(const PrinterProperties& props, const std::string& jobName,
                    const PageContent& page) {
    if (!props.takesPdf && props.takesText) {
        const std::string line =
            page.title ? utf8FromLatin1(page.title->text) + "\n" : std::string("\n");
        return printDocument(props.uri, jobName, kTextFormat, line);
    }
    PageContent drawn = page;
    if (!props.takesPictures) drawn.picture.reset();
    const auto document = renderPdfPage(drawn);
    if (!document) return {0, "the page could not be drawn"};
    return printDocument(props.uri, jobName, kPdfFormat, *document);
}

}  // namespace gravo::platform::print
