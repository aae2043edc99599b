// The private scheduler of private_cups.h: its configuration, the child processes
// (cupsd, lpadmin, pdftoppm, pdftotext) started from argument vectors, and the
// job list read through libcups.
#include "private_cups.h"

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace gravo::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A child from an argument vector, its output to logFile; it gets SIGTERM when the
// thread that started it ends, so a killed test leaves no scheduler behind.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& logFile) {
    // Built before the fork: when the process has several threads, its child may only make
    // async-signal-safe calls until exec, and allocating memory is not one. The pointers refer to
    // the strings in argv, which must stay unchanged until then.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string log = logFile.string();
    const pid_t pid = ::fork();
    // The parent leaves here with the child's pid, or with -1 when the fork failed; only the child
    // goes on, and it ends in exec or with status 127.
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Appending lets several commands share one log, as those started by run() do. If the file
    // cannot be opened, the child keeps the output it inherited.
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        ::dup2(fd, 1);
        ::dup2(fd, 2);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Polls, because waitpid itself has no timeout. The result is the raw wait status, to be read with
// WIFEXITED and WEXITSTATUS, or -1 both for a timeout and for a waitpid error. A timeout of 0ms
// makes it a quick check whether the child has ended. Any other result means the child has been
// reaped, so its pid must not be used again.
int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 || std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(2ms);
    }
}

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

// A port below the range the system hands out for bind(0) (32768 and up here), so
// that no other test's server made that way can take it between this choice and
// cupsd's own bind; spread by process so that private servers of tests running at
// once start from different ports. Free when bind says so.
int freePort(int attempt) {
    // Process 1000 starts at 37000 % 10000 = 7000, so at port 27000, and its attempt 1 at 44919 %
    // 10000 = 4919, so at port 24919. The loop wraps around, trying each port from 20000 to 29999
    // at most once.
    const int start = static_cast<int>((::getpid() * 37 + attempt * 7919) % 10000);
    for (int i = 0; i < 10000; ++i) {
        const int port = 20000 + (start + i) % 10000;
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in a = loopback(port);
        // Only bind is tried, without listen, and the socket is closed again so that cupsd can
        // take the port.
        const bool free = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        ::close(s);
        if (free) return port;
    }
    return 0;
}

// Success shows that something listens on the port, not that it is our cupsd; start() therefore
// also checks the child.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback(port);
    const bool ok = ::connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Tells apart the folders of several servers made by one process, which share its pid.
std::atomic<int> folderCount{0};

}  // namespace

PrivateCups::PrivateCups() {
    folder_ = fs::temp_directory_path() /
              ("gravo-cups-" + std::to_string(::getpid()) + "-" + std::to_string(folderCount++));
    // A folder left by an earlier process with the same pid would bring old spool files and logs
    // into this run.
    fs::remove_all(folder_);
    for (const char* sub : {"spool", "cache", "state", "log"}) fs::create_directories(folder_ / sub);
    // Sets mode 0755 exactly, whatever the umask made of the new folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    // Another private server chosen the same port at the same moment makes this
    // cupsd end at once: then the next port.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (start(freePort(attempt))) return;
        // A set error_ means that another port would not help. When cupsd merely ended, start()
        // leaves error_ empty and puts the reason in lastFailure_, and the next port is tried.
        if (!error_.empty()) return;
    }
    error_ = "cupsd could not keep a port: " + lastFailure_;
}

// True once cupsd listens on port and is still running a moment later (so that
// what answers there is this cupsd); false with error_ empty when it ended, as a
// cupsd does whose port another server took first.
bool PrivateCups::start(int port) {
    server_ = "127.0.0.1:" + std::to_string(port);
    // Written anew for each attempt, since the port is part of it. The temporary stream is closed
    // at the end of the statement, so the file is complete before cupsd reads it.
    std::ofstream(folder_ / "cupsd.conf") << "Listen " << server_ << "\n"
                                          << "Browsing No\nLogLevel warn\nWebInterface No\n"
                                             "DefaultAuthType None\n"
                                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                             "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                             "</Limit>\n</Policy>\n";
    const std::string f = folder_.string();
    // Keeps spool, cache, state and logs inside the private folder, away from the system's own
    // scheduler. FileDevice has to be on because addPrinter() gives its printers file: addresses.
    std::ofstream(folder_ / "cups-files.conf")
        << "FileDevice Yes\nServerRoot " << f << "\nRequestRoot " << f << "/spool\nCacheDir " << f
        << "/cache\nStateDir " << f << "/state\nTempDir " << f << "/spool\nErrorLog " << f
        << "/log/error_log\nAccessLog " << f << "/log/access_log\nPageLog " << f
        << "/log/page_log\nPrintcap " << f << "/state/printcap\n";
    ::setenv("CUPS_SERVER", server_.c_str(), 1);
    // With -f cupsd stays in the foreground, so pid_ is the server itself and can be signalled and
    // waited for. CUPS_SERVER, set just before, directs the libcups calls of this process and the
    // commands started later, which inherit it.
    pid_ = spawn({"cupsd", "-f", "-c", (folder_ / "cupsd.conf").string(), "-s",
                  (folder_ / "cups-files.conf").string()},
                 folder_ / "log" / "cupsd.out");
    if (pid_ <= 0) {
        error_ = "cupsd could not be started";
        return false;
    }
    const auto end = std::chrono::steady_clock::now() + 10s;
    // Checks the child after each refused connection, so a cupsd that ends early is noticed at
    // once rather than after the full ten seconds.
    while (!accepts(port)) {
        if (waitFor(pid_, 0ms) != -1) {
            // The child is already reaped; clearing pid_ keeps the destructor from signalling a
            // number the system may have given to another process.
            pid_ = -1;
            lastFailure_ = "cupsd ended: " + readFile(folder_ / "log" / "cupsd.out") +
                           readFile(folder_ / "log" / "error_log");
            return false;
        }
        if (std::chrono::steady_clock::now() > end) {
            // pid_ stays set here, because cupsd is still running and the destructor has to stop
            // it.
            error_ = "cupsd did not listen on " + server_;
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(100ms);
    if (waitFor(pid_, 0ms) != -1) {
        pid_ = -1;
        lastFailure_ = "cupsd ended after " + server_ + " answered";
        return false;
    }
    return true;
}

PrivateCups::~PrivateCups() {
    if (pid_ > 0) {
        // A process stopped by pause() does not act on SIGTERM until it continues, and would
        // otherwise sit out the three seconds and be killed.
        resume();
        ::kill(pid_, SIGTERM);
        if (waitFor(pid_, 3s) == -1) {
            ::kill(pid_, SIGKILL);
            // Reaps the killed child, so that it does not remain as a zombie and is gone before
            // its folder is removed.
            waitFor(pid_, 3s);
        }
    }
    // Passed to the filesystem calls below so that they report failures here instead of throwing
    // out of the destructor.
    std::error_code ignored;
    // GRAVO_PRINT_OUT=folder keeps what the printers received, to look at.
    if (const char* keep = std::getenv("GRAVO_PRINT_OUT")) {
        fs::create_directories(keep, ignored);
        for (const auto& e : fs::directory_iterator(folder_, ignored))
            if (e.path().extension() == ".out")
                fs::copy_file(e.path(), fs::path(keep) / e.path().filename(),
                              fs::copy_options::overwrite_existing, ignored);
        fs::copy_file(folder_ / "log" / "error_log", fs::path(keep) / "error_log",
                      fs::copy_options::overwrite_existing, ignored);
    }
    fs::remove_all(folder_, ignored);
}

// Waits up to 20 seconds for the command. A failed fork, a timeout, death by a signal and a
// nonzero exit, including 127 for a program that could not be run, all give false and set error_.
bool PrivateCups::run(const std::vector<std::string>& argv) {
    const fs::path log = folder_ / "log" / "commands.out";
    const pid_t pid = spawn(argv, log);
    const int status = pid > 0 ? waitFor(pid, 20s) : -1;
    if (status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // The log is shared and appended to, so this text also holds the output of earlier commands.
    error_ = argv[0] + " failed: " + readFile(log);
    return false;
}

fs::path PrivateCups::writePpd(const std::string& name, int across, int down, int marginPoints,
                               const std::string& filter) const {
    // 300 by 300 gives "300dpi", 600 by 300 gives "600x300dpi".
    const std::string res = across == down ? std::to_string(across) + "dpi"
                                           : std::to_string(across) + "x" + std::to_string(down) + "dpi";
    // Letter is 612 x 792 points, and the imageable area is given as left, bottom, right, top: a
    // margin of 18 becomes "18 18 594 774".
    const int m = marginPoints;
    const fs::path path = folder_ / (name + ".ppd");
    std::ofstream(path) << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                           "*PCFileName: \"GRAVOTST.PPD\"\n*Manufacturer: \"GRAVO\"\n"
                           "*Product: \"(GRAVO test printer)\"\n*ModelName: \"GRAVO "
                        << res << "\"\n*ShortNickName: \"GRAVO " << res
                        << "\"\n*NickName: \"GRAVO test printer " << res
                        << "\"\n*PSVersion: \"(3010.000) 0\"\n*ColorDevice: True\n"
                           "*DefaultColorSpace: RGB\n*cupsFilter: \""
                        << filter << "\"\n"
                        << "*OpenUI *PageSize/Media Size: PickOne\n*DefaultPageSize: Letter\n"
                           "*PageSize Letter/Letter: \"\"\n*CloseUI: *PageSize\n"
                           "*OpenUI *PageRegion: PickOne\n*DefaultPageRegion: Letter\n"
                           "*PageRegion Letter/Letter: \"\"\n*CloseUI: *PageRegion\n"
                           "*DefaultImageableArea: Letter\n*ImageableArea Letter/Letter: \""
                        << m << " " << m << " " << 612 - m << " " << 792 - m
                        << "\"\n*DefaultPaperDimension: Letter\n"
                           "*PaperDimension Letter/Letter: \"612 792\"\n"
                           "*OpenUI *Resolution/Resolution: PickOne\n*DefaultResolution: "
                        << res << "\n*Resolution " << res << "/" << res << ": \"\"\n"
                        << "*CloseUI: *Resolution\n";
    return path;
}

bool PrivateCups::addPrinter(const std::string& name, const std::optional<fs::path>& ppd,
                             const std::string& description) {
    // The place of -E matters: after -p it enables the printer and makes it accept jobs, while
    // before it lpadmin takes it as a request for encryption.
    std::vector<std::string> argv{"lpadmin", "-p", name, "-E", "-v", "file://" + output(name).string()};
    if (ppd) {
        argv.emplace_back("-P");
        argv.push_back(ppd->string());
    }
    if (!description.empty()) {
        argv.emplace_back("-D");
        argv.push_back(description);
    }
    return run(argv);
}

bool PrivateCups::setDefault(const std::string& name) {
    return run({"lpadmin", "-d", name});
}

bool PrivateCups::reject(const std::string& name) {
    return run({"cupsreject", name});
}

void PrivateCups::pause() {
    // The stopped cupsd keeps its listening socket, so clients can still connect but get no answer
    // until resume(). Calls that need the scheduler, such as jobs() or run(), belong after
    // resume().
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
}

void PrivateCups::resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
}

std::vector<PrivateCups::Job> PrivateCups::jobs() const {
    cups_job_t* list = nullptr;
    // Asks for finished jobs as well as active ones. On an error the count is -1, so the loop does
    // not run and the result is empty, as it is when there are no jobs.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<Job> out;
    for (int i = 0; i < n; ++i)
        out.push_back({list[i].id, list[i].dest ? list[i].dest : "",
                       list[i].title ? list[i].title : "", static_cast<int>(list[i].state)});
    cupsFreeJobs(n, list);
    return out;
}

bool PrivateCups::waitUntilIdle(std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(n, list);
        // An error returns -1, which does not count as idle: the query is repeated until it
        // succeeds with no active job or the time is up.
        if (n == 0) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
}

namespace {

// Binary PPM (P6, maxval 255) to 0x00RRGGBB.
std::optional<Picture> readPpm(const std::string& bytes) {
    std::istringstream in(bytes);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    in >> magic >> w >> h >> maxval;
    if (magic != "P6" || w <= 0 || h <= 0 || maxval != 255) return std::nullopt;
    // Exactly one whitespace byte separates the header from the pixels. Skipping more could
    // swallow pixel bytes that happen to look like whitespace.
    in.get();
    const std::size_t start = static_cast<std::size_t>(in.tellg());
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // For "P6", "2 1" and "255", each ended by a newline, start is 11, and the two pixels need 17
    // bytes in all. Shorter data is refused before the loop reads it through a raw pointer; extra
    // bytes at the end are ignored.
    if (bytes.size() < start + count * 3) return std::nullopt;
    Picture r{w, h, std::vector<std::uint32_t>(count)};
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + start);
    for (std::size_t i = 0; i < count; ++i, p += 3)
        r.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    return r;
}

pid_t spawnQuiet(const std::vector<std::string>& argv) {
    return spawn(argv, "/dev/null");
}

}  // namespace

std::optional<Picture> rasterizePdf(const fs::path& pdf, int across, int down, int width,
                                   int height) {
    const fs::path prefix = pdf.string() + "-raster";
    // Renders page 1 only, cropped to width x height pixels from the top left corner.
    // Anti-aliasing is off so that edges do not get blended colors. With -singlefile no page
    // number is added to the name, so the result is at the prefix plus ".ppm".
    const pid_t pid = spawnQuiet({"pdftoppm", "-f", "1", "-l", "1", "-rx", std::to_string(across),
                                  "-ry", std::to_string(down), "-x", "0", "-y", "0", "-W",
                                  std::to_string(width), "-H", std::to_string(height), "-aa", "no",
                                  "-aaVector", "no", "-singlefile", pdf.string(), prefix.string()});
    const int status = pid > 0 ? waitFor(pid, 30s) : -1;
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    const fs::path ppm = prefix.string() + ".ppm";
    auto raster = readPpm(readFile(ppm));
    std::error_code ignored;
    // Removed whether or not it could be parsed, so a later call for the same PDF does not find an
    // old picture.
    fs::remove(ppm, ignored);
    return raster;
}

std::string pdfText(const fs::path& pdf) {
    const fs::path txt = pdf.string() + ".txt";
    const pid_t pid = spawnQuiet({"pdftotext", pdf.string(), txt.string()});
    const int status = pid > 0 ? waitFor(pid, 30s) : -1;
    // A failed conversion gives the same empty string as a PDF without text, so a test that
    // expects no text cannot tell the two apart.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return readFile(txt);
}

}  // namespace gravo::test
