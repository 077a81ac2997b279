// Draws every picture of the game.
//
//   brisora_art --assets <folder> --atlas-src <folder> --extras <file> [--regions <file>] [--jobs <n>]
//
// writes the standalone images and the theme folders (with themes/themes.json) under the assets
// folder, one PNG per atlas region into the atlas source folder (named after the region, "/" written
// as "__"; the folder's old PNGs are removed first), and the packer's extras file. --regions writes
// every region name of the atlas, the dice renderer's included, one a line (tools/art/regions.txt).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Catalog.h"

namespace {

// Turns the picture catalog into files on disk. Command-line options are read first, then the
// catalog's two picture lists become one work list sorted by area, which a small pool of threads
// drains through a shared atomic index. Failures are collected under a mutex and reported once the
// threads have joined. The text files are written last, and only if no picture failed, so a run
// that returns 1 may leave pictures behind without them.
struct ArtJob {
    // Points into the vectors held by main, which must stay alive and unchanged until the workers
    // have joined.
    const art::Picture* picture;
    std::string path;
    int level;
};

// A failure to create the parent folder is not reported here; it surfaces as a false return,
// because the stream then fails to open and the flush fails.
bool writeTextFile(const std::string& path, const std::string& text) {
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

// For example, "dice/a" becomes "dice__a.png", which keeps all regions in one flat folder.
std::string fileNameOfRegion(const std::string& region) {
    std::string name;
    for (char c : region) name += (c == '/') ? std::string("__") : std::string(1, c);
    return name + ".png";
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, atlasSrc, extras, regions;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound: 0 gives
    // 1 job, 16 gives 4. An explicit --jobs is not capped at 4.
    unsigned jobs = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    // Options are read in pairs, so a trailing key without a value is not seen here; the argc
    // parity test below rejects it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--assets")
            assets = value;
        else if (key == "--atlas-src")
            atlasSrc = value;
        else if (key == "--extras")
            extras = value;
        else if (key == "--regions")
            regions = value;
        else if (key == "--jobs")
            jobs = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
        else {
            std::cerr << "brisora_art: unknown option " << key << "\n";
            return 1;
        }
    }
    if (assets.empty() || atlasSrc.empty() || extras.empty() || argc % 2 == 0) {
        std::cerr << "usage: brisora_art --assets <folder> --atlas-src <folder> --extras <file> [--regions <file>] "
                     "[--jobs <n>]\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::vector<art::Picture> regionPictures = art::atlasPictures();
    const std::vector<art::Picture> files = art::filePictures();

    std::error_code ec;
    std::filesystem::create_directories(atlasSrc, ec);
    // With the error code overload, a folder that cannot be opened yields an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(atlasSrc, ec))
        if (entry.path().extension() == ".png") std::filesystem::remove(entry.path(), ec);

    std::vector<ArtJob> work;
    for (const art::Picture& picture : regionPictures)
        work.push_back({&picture, atlasSrc + "/" + fileNameOfRegion(picture.name), 1});
    // A 1000 x 500 picture is exactly 500000 pixels and still gets level 3; anything larger gets
    // 1, as the atlas regions do.
    for (const art::Picture& picture : files)
        work.push_back({&picture, assets + "/" + picture.name, picture.width * picture.height > 500000 ? 1 : 3});
    // Largest first, so the threads finish together.
    std::stable_sort(work.begin(), work.end(), [](const ArtJob& a, const ArtJob& b) {
        // Widening before the multiplication computes the area in 64 bits.
        return static_cast<int64_t>(a.picture->width) * a.picture->height >
               static_cast<int64_t>(b.picture->width) * b.picture->height;
    });
    std::atomic<size_t> next{0};
    // Guards the error list and also keeps timing lines from different threads from interleaving.
    std::mutex errorMutex;
    std::vector<std::string> errors;
    auto worker = [&]() {
        // The atomic increment hands each index to exactly one worker; one that draws an index
        // past the end stops.
        for (size_t i = next++; i < work.size(); i = next++) {
            const ArtJob& job = work[i];
            // An exception escaping a thread's function would terminate the process; caught here,
            // it costs one picture and the worker carries on.
            try {
                const auto began = std::chrono::steady_clock::now();
                art::Image image(job.picture->width, job.picture->height);
                // Runs on several threads at once, so the draw functions must not change shared
                // state without their own locking.
                job.picture->draw(image);
                const auto drawn = std::chrono::steady_clock::now();
                image.writePng(job.path, job.level);
                if (std::getenv("BRISORA_ART_TIMES")) {
                    const std::lock_guard<std::mutex> lock(errorMutex);
                    std::cerr << std::chrono::duration<double>(drawn - began).count() << " "
                              << std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count() << " "
                              << job.picture->name << "\n";
                }
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(errorMutex);
                errors.push_back(job.picture->name + ": " + e.what());
            }
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the main thread works too: 4 jobs start 3 threads.
    for (unsigned t = 1; t < jobs; t++) threads.emplace_back(worker);
    worker();
    // After the joins no other thread touches the errors, so they are read without the lock.
    for (std::thread& thread : threads) thread.join();
    for (const std::string& error : errors) std::cerr << "brisora_art: " << error << "\n";
    if (!errors.empty()) return 1;

    if (!writeTextFile(extras, art::packExtras()) ||
        !writeTextFile(assets + "/themes/themes.json", art::themesJson())) {
        std::cerr << "brisora_art: cannot write the extras or the themes file\n";
        return 1;
    }
    if (!regions.empty()) {
        std::string list;
        for (const std::string& name : art::allRegionNames()) list += name + "\n";
        if (!writeTextFile(regions, list)) {
            std::cerr << "brisora_art: cannot write " << regions << "\n";
            return 1;
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "brisora_art: " << regionPictures.size() << " regions and " << files.size() << " files in " << seconds
              << " s\n";
    return 0;
}
