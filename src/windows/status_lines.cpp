#include "windows/status_lines.h"

#include <algorithm>
#include <cassert>

#include "dos/segment.h"
#include "dos/services.h"
#include "screen/screen.h"
#include "windows/entry_format.h"

namespace windows {

namespace {

constexpr uint8_t label_attribute = screen::bright_attribute;
constexpr int label_line = 0;
constexpr int status_line = 22;
constexpr int figure_digits = 5;

// The K figures of a window, in 64 bits.
struct Figures {
    uint64_t directory;
    uint64_t free;
    uint64_t marked;
};

// DOS drive number of a letter: 0 for the default drive, 1 for A.
int drive_number(int letter) {
    if (letter == 0) return 0;
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
    return letter - 'A' + 1;
}

// The space the entries take in whole clusters, in K. Clusters above 512 bytes count in K per
// file; smaller ones count in half-K per file and the sum is halved. Every count rounds up, so a
// cluster that is not a whole number of K takes all of its last K.
uint64_t entries_kbytes(dos::Near<EntryList> list, uint32_t cluster_bytes, bool marked_only) {
    bool half_k = cluster_bytes <= 512;
    uint64_t unit = half_k ? 512 : 1024;
    uint64_t sum = 0;
    for (int i = 1; const DirEntry* entry = entry_at(list, i); ++i) {
        if (marked_only && entry->color != color_marked) continue;
        sum += (round_to_clusters(entry->size, cluster_bytes) + unit - 1) / unit;
    }
    return half_k ? (sum + 1) / 2 : sum;
}

// Free space rounds down: only whole K are free.
uint64_t free_kbytes(const DiskInfo& disk) {
    return uint64_t{disk.free_clusters} * disk.cluster_bytes / 1024;
}

Figures window_figures(const Window& w) {
    DiskInfo disk = w.disk ? *w.disk : DiskInfo{};
    return Figures{entries_kbytes(w.entries, disk.cluster_bytes, false), free_kbytes(disk),
                   entries_kbytes(w.entries, disk.cluster_bytes, true)};
}

// The 37-character status line: free space, or the marked figure while entries are marked.
std::string status_text(uint64_t directory, uint64_t free, uint64_t marked) {
    std::string text = "dir. size:" + format_figure(directory, figure_digits);
    if (marked != 0) return text + "        marked:" + format_figure(marked, figure_digits);
    return text + "     disk left:" + format_figure(free, figure_digits, true);
}

// Writes the status lines of window w from its figures, and of the other window from its
// kept figures when both show the same drive. Each tells the free space of the file system
// that holds its own directory: two directories of one drive may lie on different ones.
void write_status_lines(int w, const Figures& figures) {
    marked_kbytes[w] = figures.marked;
    screen::write_title(w, status_text(figures.directory, figures.free, figures.marked),
                        screen::title_attribute, status_line);
    int o = other_window(w);
    Window& other = window(o);
    if (other.drive != window(w).drive) return;
    uint64_t other_free = other.disk ? free_kbytes(*other.disk) : figures.free;
    screen::write_title(o, status_text(other.dir_kbytes, other_free, marked_kbytes[o]),
                        screen::title_attribute, status_line);
}

void take_disk_space(const dos::FreeSpace& space, DiskInfo& disk) {
    disk.total_clusters = space.total_clusters;
    disk.free_clusters = space.available_clusters;
    disk.cluster_bytes = uint32_t{space.sectors_per_cluster} * space.bytes_per_sector;
}

}  // namespace

bool get_disk_space(int letter, DiskInfo& disk) {
    dos::FreeSpace space = dos::dos_get_disk_free_space(drive_number(letter));
    if (space.sectors_per_cluster == 0xFFFF) return false;
    take_disk_space(space, disk);
    return true;
}

bool get_window_disk_space(int w, DiskInfo& disk) {
    std::string path = window_path(w);
    if (path.empty()) return get_disk_space(window(w).drive, disk);
    dos::FreeSpace space{};
    if (!dos::dos_get_extended_free_space(path, space)) return false;
    take_disk_space(space, disk);
    return true;
}

std::string get_volume_label(int letter) {
    if (!dos::dos_search_volume_label(drive_number(letter))) return std::string();
    const char* name = reinterpret_cast<const char*>(
        dos::segment_at(dos::find_buffer_offset + dos::label_name_offset));
    std::string label(name, std::find(name, name + dos::label_name_size, '\0'));
    while (!label.empty() && label.back() == ' ') label.pop_back();
    return label;
}

void update_status(int w) {
    assert(w == 1 || w == 2);
    write_status_lines(w, window_figures(window(w)));
}

void refresh_status(int w) {
    assert(w == 1 || w == 2);
    Window& record = window(w);
    if (record.disk) get_window_disk_space(w, *record.disk);
    int o = other_window(w);
    Window& other = window(o);
    if (other.drive == record.drive && other.disk) get_window_disk_space(o, *other.disk);
    std::string label = get_volume_label(record.drive);
    Figures figures = window_figures(record);
    record.dir_kbytes = figures.directory;
    if (label.empty()) label = std::string("drive ") + static_cast<char>(record.drive);
    screen::write_title(w, label, label_attribute, label_line);
    write_status_lines(w, figures);
}

}  // namespace windows
