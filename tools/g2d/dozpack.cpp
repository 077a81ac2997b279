// Packs PNG images into atlas pages and writes the ".atlas" file that names them.
//
//   dozpack <output folder> <name> [--max <page size>] [--extras <file>] [--list <file>] [--if-newer]
//           <input>...
//
// An input is a PNG file or a folder searched for PNG files. A region is named after its file's
// path relative to the folder given, without the extension, with "__" standing for "/" (so
// "dice__dice_0_01_img.png" is the region "dice/dice_0_01_img"). The extras file holds nine-patch
// splits, pads and aliases (see AtlasPacker.h), as does an input folder's own "aliases.txt";
// --list writes every region name, one a line;
// --if-newer does nothing when the atlas is newer than every input file and folder.
// Writes <name>.atlas and its pages <name>.png, <name>2.png ...; "dots/" regions get a page of
// their own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasPacker.h"

namespace {

int packFail(const std::string& message) {
    std::cerr << "dozpack: " << message << "\n";
    return 1;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: dozpack <output folder> <name> [--max <page size>] [--extras <file>] "
                     "[--list <file>] [--if-newer] <input>...\n";
        return 1;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    dozpack::PackOptions options;
    dozpack::PackExtras extras;
    std::string listFile;
    bool ifNewer = false;
    std::vector<std::filesystem::path> sources;                        // every input file and folder, for --if-newer
    std::vector<std::pair<std::filesystem::path, std::string>> files;  // image file, region name
    std::string error;
    for (int i = 3; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--if-newer") {
            ifNewer = true;
            continue;
        }
        if ((arg == "--max" || arg == "--extras" || arg == "--list") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--max") {
                options.maxPageSize = std::atoi(value.c_str());
                if (options.maxPageSize < 16 || options.maxPageSize > 16384) return packFail("bad page size " + value);
            } else if (arg == "--list") {
                listFile = value;
            } else {
                sources.emplace_back(value);
                std::string text;
                if (!readWholeFile(value, text)) return packFail("cannot read " + value);
                if (!dozpack::parseExtras(text, extras, error)) return packFail(value + ": " + error);
            }
            continue;
        }
        const std::filesystem::path input(arg);
        sources.push_back(input);
        std::error_code ec;
        if (std::filesystem::is_directory(input, ec)) {
            // A folder's own "aliases.txt" names its pictures a second time.
            const std::filesystem::path aliases = input / "aliases.txt";
            if (std::filesystem::is_regular_file(aliases, ec)) {
                sources.push_back(aliases);
                std::string text;
                if (!readWholeFile(aliases.string(), text)) return packFail("cannot read " + aliases.string());
                if (!dozpack::parseExtras(text, extras, error)) return packFail(aliases.string() + ": " + error);
            }
            for (const auto& entry : std::filesystem::recursive_directory_iterator(input, ec)) {
                if (entry.is_regular_file() && entry.path().extension() == ".png")
                    files.emplace_back(entry.path(), dozpack::regionNameOfFile(
                                                         entry.path().lexically_relative(input).generic_string()));
            }
            if (ec) return packFail("cannot list " + arg + ": " + ec.message());
        } else {
            files.emplace_back(input, dozpack::regionNameOfFile(input.filename().string()));
        }
    }
    if (files.empty()) return packFail("no images");
    for (const auto& file : files) sources.push_back(file.first);
    if (ifNewer) {
        std::error_code ec;
        const auto built = std::filesystem::last_write_time(folder + "/" + name + ".atlas", ec);
        bool upToDate = !ec;
        for (size_t k = 0; upToDate && k < sources.size(); k++) {
            const auto changed = std::filesystem::last_write_time(sources[k], ec);
            upToDate = !ec && changed < built;
        }
        if (upToDate) return 0;
    }

    std::vector<dozpack::PackInput> inputs(files.size());
    for (size_t k = 0; k < files.size(); k++) {
        inputs[k].name = files[k].second;
        if (!dozpng::readPng(files[k].first.string(), inputs[k].image, error)) return packFail(error);
    }
    dozpack::PackResult result;
    if (!dozpack::packAtlas(std::move(inputs), extras, options, name, result, error)) return packFail(error);
    // Aliases whose images are missing are counted, not listed (the dice frames may not be made).
    size_t lonelyAliases = 0;
    for (const std::string& warning : result.warnings) {
        if (warning.rfind("alias without an image", 0) == 0)
            lonelyAliases++;
        else
            std::cerr << "dozpack: warning: " << warning << "\n";
    }
    if (lonelyAliases > 0) std::cerr << "dozpack: warning: " << lonelyAliases << " aliases without an image\n";

    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const dozpack::PackedPage& page : result.pages)
        if (!dozpng::writePng(folder + "/" + page.file, page.image, 3, error)) return packFail(error);
    {
        std::ofstream atlas(folder + "/" + name + ".atlas", std::ios::binary);
        atlas << dozpack::atlasText(result);
        if (!atlas.flush()) return packFail("cannot write " + folder + "/" + name + ".atlas");
    }
    if (!listFile.empty()) {
        std::ofstream list(listFile, std::ios::binary);
        for (const dozpack::PackedRegion& region : result.regions) list << region.name << "\n";
        if (!list.flush()) return packFail("cannot write " + listFile);
    }
    std::cout << name << ": " << result.regions.size() << " regions on " << result.pages.size() << " pages\n";
    return 0;
}
