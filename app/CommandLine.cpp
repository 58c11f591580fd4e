/*
 * Turns the argument list into one ParseResult: filled options, an error text, or a help request.
 * ParseCommandLine reads the arguments once from left to right and returns at the first bad one or
 * at a help flag, while checks that span several options wait until the loop has ended. The number
 * helpers accept a value only if the whole string was consumed.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace App {
namespace {
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // from_chars stops quietly at the first character it can't use, so "5s" is refused by the ptr
    // test; it also reads "inf" and "nan", which isfinite refuses.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
bool ParseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    // For "1080x1920" the two ranges are "1080" and "1920". An empty side fails in from_chars, and
    // "10x20x30" fails because p2 stops at the second x.
    auto [p1, e1] = std::from_chars(s.data(), s.data() + x, w);
    auto [p2, e2] = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return e1 == std::errc() && e2 == std::errc() && p1 == s.data() + x && p2 == s.data() + s.size() && w > 0 &&
           h > 0 && w <= 16384 && h <= 16384;
}
}  // namespace

const char* Usage() {
    return "usage: lexora [--headless] [--seconds S] [--screenshot FILE] [--window WxH] [--autoplay N]\n"
           "              [--frame-stats FILE]\n"
           "  --headless         run without a window on virtual time, as fast as possible\n"
           "  --seconds S        stop after S seconds (virtual seconds when headless)\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --window WxH       window size in pixels\n"
           "  --autoplay N       headless test driver: play N levels through the pointer input, then quit\n"
           "  --frame-stats FILE write each frame's update, draw and present times (ms) as CSV, and\n"
           "                     their summary at exit\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    Options o;
    auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg), false}; };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop doesn't read it again as an option. The value may
        // start with a dash: "--seconds -1" gets as far as the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            return ParseResult{std::nullopt, {}, true};
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--seconds takes a number of seconds");
            o.seconds = s;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot takes a file name");
            o.screenshot = v;
        } else if (a == "--window") {
            if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight)) return fail("--window takes WxH");
        } else if (a == "--frame-stats") {
            if (!value(v) || v.empty()) return fail("--frame-stats takes a file name");
            o.frameStats = v;
        } else if (a == "--autoplay") {
            int n = 0;
            if (!value(v)) return fail("--autoplay takes a number of levels");
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size() || n < 1) return fail("--autoplay takes a number of levels");
            o.autoplayLevels = n;
        } else {
            return fail("unknown argument: " + a);
        }
    }
    // Checked after the loop, so --autoplay may come before --headless.
    if (o.autoplayLevels > 0 && !o.headless) return fail("--autoplay runs headless only (add --headless)");
    // Tests whether a limit is present, not its size: an explicit "--seconds 0" is kept.
    if (o.headless && !o.seconds) o.seconds = o.autoplayLevels > 0 ? kAutoplaySeconds : 10.0;
    return ParseResult{o, {}, false};
}

}  // namespace App
