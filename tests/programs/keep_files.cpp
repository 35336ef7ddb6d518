// Keeps one file as a game in the window does, for the tests that run two programs at once:
//   frondel_keep_tool recording FOLDER CLOCK    a game begun at CLOCK (seconds since 1970), whose
//                                               record holds CLOCK as its clock reading
//   frondel_keep_tool screenshot FOLDER CLOCK   the screenshot key's pictures at CLOCK, and the
//                                               4:3 copy
// Prints the files kept, one a line; a file that cannot be kept is said, with status 1.
#include <ctime>
#include <iostream>
#include <string>

#include "files/atomic_file.h"
#include "record/recordings.h"
#include "record/screenshot_key.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: frondel_keep_tool recording|screenshot FOLDER CLOCK\n";
        return 2;
    }
    const std::string what = argv[1];
    const std::filesystem::path folder = argv[2];
    const std::time_t clock = std::stoll(argv[3]);
    try {
        std::vector<std::filesystem::path> kept;
        if (what == "recording") {
            std::tm began{};
            gmtime_r(&clock, &began);
            frondel::Replay record;
            record.clock_ticks = clock;
            kept.push_back(frondel::saveRecording(folder, began, record));
        } else {
            kept = frondel::ScreenshotKey(folder, true).save(frondel::Screen{}, clock);
        }
        for (const std::filesystem::path& file : kept) {
            std::cout << file.string() << "\n";
        }
    } catch (const frondel::FileError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
