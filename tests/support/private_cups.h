// A private CUPS scheduler for tests and benchmarks: cupsd in a folder of its own,
// on a free port of 127.0.0.1, with printers whose device is a file (FileDevice
// Yes), so that a job's document can be read back. Never touches the machine's own
// CUPS: the object points this process (and the children it starts) at its server
// through CUPS_SERVER, and stops cupsd by its pid when it goes.
//
// Create it before anything in the process has used libcups.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/picture.h"

namespace gravo::test {

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // False when cupsd did not come up; error() says why.
    bool running() const { return pid_ > 0 && error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& folder() const { return folder_; }

    // A PPD of this folder for a PDF printer of that resolution, its whole Letter
    // sheet printable (or with these margins in points). filter: the PPD's one
    // cupsFilter line, what the printer takes and through which program.
    std::filesystem::path writePpd(const std::string& name, int across, int down,
                                   int marginPoints = 0,
                                   const std::string& filter = "application/vnd.cups-pdf 0 -") const;

    // Adds an enabled printer whose jobs go to folder()/name.out; with no PPD it is
    // a raw queue. Returns false (and error()) when lpadmin fails.
    bool addPrinter(const std::string& name, const std::optional<std::filesystem::path>& ppd,
                    const std::string& description = {});
    bool setDefault(const std::string& name);
    // Makes the printer refuse new jobs (cupsreject).
    bool reject(const std::string& name);
    // Stops cupsd (SIGSTOP) and lets it go on (SIGCONT): stopped, it takes
    // connections and answers none.
    void pause();
    void resume();
    std::filesystem::path output(const std::string& name) const { return folder_ / (name + ".out"); }

    struct Job {
        int id = 0;
        std::string printer;
        std::string title;
        int state = 0;  // ipp_jstate_t
    };
    // Every job the server knows, finished or not.
    std::vector<Job> jobs() const;
    // Waits until no job is pending or printing; false on time-out.
    bool waitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

private:
    bool start(int port);
    bool run(const std::vector<std::string>& argv);

    std::filesystem::path folder_;
    std::string server_;
    std::string error_;
    std::string lastFailure_;  // why the last start's cupsd ended
    pid_t pid_ = -1;
};

// Renders page 1 of a PDF with pdftoppm at this resolution, the top left
// width x height dots of it.
std::optional<Picture> rasterizePdf(const std::filesystem::path& pdf, int across, int down,
                                   int width, int height);
// The text of a PDF (pdftotext), for the words on the page.
std::string pdfText(const std::filesystem::path& pdf);

}  // namespace gravo::test
