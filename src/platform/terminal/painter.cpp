#include "platform/terminal/painter.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/terminal/glyphs.h"
#include "platform/terminal/name_line.h"

namespace terminal {

namespace {

// Unchanged cells between two changed ones are written again when they are this few: cheaper
// than a cursor move.
constexpr int rewritten_gap = 6;

bool is_blank(const video::Cell& cell) {
    return cell.character == ' ' || cell.character == 0 || cell.character == 0xFF;
}

// A blank shows only its background, so it takes the foreground (and brightness) of the cell
// before it where the backgrounds agree: the run of attributes goes on and no change is sent.
// What a cell shows so depends on its row alone, however the row came to be painted.
std::array<CellStyle, video::columns> shown_styles(const video::Video& screen, int row,
                                                   ColourDepth depth) {
    std::array<CellStyle, video::columns> styles;
    for (int column = 0; column < video::columns; ++column) {
        const video::Cell& cell = screen.cells[static_cast<size_t>(row * video::columns + column)];
        CellStyle style = cell_style(cell.attribute, depth);
        const CellStyle* before = column == 0 ? nullptr : &styles[static_cast<size_t>(column - 1)];
        if (is_blank(cell) && before != nullptr && before->background == style.background &&
            before->reverse == style.reverse) {
            style.foreground = before->foreground;
            style.bold = before->bold;
        }
        styles[static_cast<size_t>(column)] = style;
    }
    return styles;
}

bool same_cell(const video::Cell& a, const video::Cell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

// Whether the cell must be written: it changed, or nothing is known of what the terminal shows.
// Right after a clear, a blank in the terminal's own colours is already there.
bool needs_writing(const Painter& painter, const video::Video& screen, int at,
                   const CursesScreen& curses) {
    const video::Cell& cell = screen.cells[static_cast<size_t>(at)];
    if (painter.valid) return !same_cell(painter.drawn[static_cast<size_t>(at)], cell);
    if (curses.depth != ColourDepth::none || !is_blank(cell)) return true;
    CellStyle style = cell_style(cell.attribute, curses.depth);
    return style.bold || style.reverse;
}

// The cell at the bottom right of the terminal scrolls it when written, unless the terminal
// holds the wrap back.
bool writable(int row, int column, const CursesScreen& curses) {
    bool corner = row == LINES - 1 && column == COLS - 1;
    return !corner || !curses.codes.auto_margins || curses.codes.late_wrap;
}

void write_cell(std::string& out, Painter& painter, const video::Video& screen,
                const CursesScreen& curses, const CellStyle& style, int row, int line, int column) {
    size_t at = static_cast<size_t>(row * video::columns + column);
    const video::Cell& cell = screen.cells[at];
    painter.drawn[at] = cell;
    if (!writable(line, column, curses)) return;
    move_to(out, painter.output, curses.codes, line, column);
    set_style(out, painter.output, curses.codes, style, curses.depth);
    append_glyph(out, cell.character, curses.utf8);
    advance(painter.output, curses.codes, COLS);
}

// The changed cells of a screen row, on terminal line `line`, in runs: the cells of a short gap
// between changes go along.
void paint_row(std::string& out, Painter& painter, const video::Video& screen,
               const CursesScreen& curses, int row, int line) {
    std::array<CellStyle, video::columns> styles;
    bool styled = false;
    int last_written = -1;
    for (int column = 0; column < video::columns; ++column) {
        if (!needs_writing(painter, screen, row * video::columns + column, curses)) continue;
        if (!styled) styles = shown_styles(screen, row, curses.depth);
        styled = true;
        int from = last_written >= 0 && column - last_written - 1 <= rewritten_gap
                       ? last_written + 1
                       : column;
        for (int at = from; at <= column; ++at) {
            write_cell(out, painter, screen, curses, styles[static_cast<size_t>(at)], row, line,
                       at);
        }
        last_written = column;
    }
}

// Sends all of it with as few writes as the terminal takes.
void send(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        done += static_cast<size_t>(written);
    }
}

// The line of host names, as wide as the screen. On the screen's blank row it takes that row's
// background; below the screen it keeps the terminal's own colours, as all beyond the screen.
// Blanks go only where the line held text before, or over the whole row when nothing is known.
void paint_name_line(std::string& out, Painter& painter, const video::Video& screen,
                     const CursesScreen& curses, int line, std::string_view host_path) {
    int width = video::columns;
    if (!writable(line, width - 1, curses)) --width;
    NameLine name = name_line(host_path, width, curses.utf8);
    bool on_screen = line < video::rows;
    uint8_t attribute = 0;
    if (on_screen) {
        attribute = static_cast<uint8_t>((video::cell(screen, line, 0).attribute & 0x70) | 0x07);
    }
    bool known = painter.valid && attribute == painter.name_attribute;
    if (known && name.text == painter.name_drawn) return;
    // Right after a clear, the row beyond the screen is blank in the terminal's own colours.
    bool blank_beyond = !painter.valid && !on_screen && !curses.codes.clear.empty();
    int blanks_to = known || blank_beyond ? painter.name_width : width;
    if (blank_beyond) blanks_to = 0;
    painter.name_drawn = name.text;
    painter.name_attribute = attribute;
    painter.name_width = name.width;
    if (name.text.empty() && blanks_to == 0) return;
    move_to(out, painter.output, curses.codes, line, 0);
    if (on_screen) {
        set_style(out, painter.output, curses.codes, cell_style(attribute, curses.depth),
                  curses.depth);
    } else {
        out += curses.codes.sgr0;
        painter.output.style_known = false;
    }
    out += name.text;
    if (blanks_to > name.width) out.append(static_cast<size_t>(blanks_to - name.width), ' ');
    // Wide characters make the cursor's column a guess: the next move names it in full.
    painter.output.row = -1;
    painter.output.column = -1;
    painter.output.wrap_pending = false;
}

}  // namespace

void invalidate(Painter& painter) {
    painter.valid = false;
}

ScreenLayout current_layout(NameLineSetting setting) {
    return screen_layout(LINES, COLS, setting);
}

void paint(Painter& painter, const video::Video& screen, const CursesScreen& curses,
           const ScreenLayout& layout, std::string_view host_path) {
    if (!(layout == painter.layout)) {
        painter.layout = layout;
        painter.valid = false;
    }
    // What curses still has to send (its own set-up, the screen cleared for a full paint) goes
    // first; then its screen is up to date and a read of a key draws nothing.
    // Curses' own screen is blank then, so its clear leaves the cursor at the top left.
    if (!painter.valid) {
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    wnoutrefresh(stdscr);
    doupdate();
    std::string out;
    if (!painter.valid) {
        forget(painter.output);
        if (!curses.codes.clear.empty()) cleared(painter.output);
    }
    for (int row = 0; row < video::rows; ++row) {
        int line = layout.terminal_row[static_cast<size_t>(row)];
        if (line >= 0) paint_row(out, painter, screen, curses, row, line);
    }
    if (layout.name_row >= 0)
        paint_name_line(out, painter, screen, curses, layout.name_row, host_path);
    painter.valid = true;
    int cursor_line = terminal_row_of(layout, std::clamp(screen.cursor_row, 0, video::rows - 1));
    move_to(out, painter.output, curses.codes, cursor_line,
            std::clamp(screen.cursor_column, 0, video::columns - 1));
    send(curses.out_fd, out);
}

bool too_small() {
    return !current_layout(NameLineSetting::never).fits;
}

std::vector<std::string> size_notice_lines(int columns, int lines, int width) {
    std::string text = "trelm needs a terminal of at least " + std::to_string(video::columns) +
                       " columns and " + std::to_string(fewest_lines) + " lines; this one has " +
                       std::to_string(columns) + " columns and " + std::to_string(lines) +
                       " lines. Make it larger, or press Ctrl-C to quit.";
    std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> wrapped;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > limit) {
            wrapped.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
        while (line.size() > limit) {
            wrapped.push_back(line.substr(0, limit));
            line.erase(0, limit);
        }
    }
    if (!line.empty()) wrapped.push_back(line);
    return wrapped;
}

void paint_size_notice() {
    // Curses does not know the cells the painter drew: it clears the whole screen first.
    clearok(curscr, TRUE);
    werase(stdscr);
    std::vector<std::string> notice = size_notice_lines(COLS, LINES, COLS);
    for (int row = 0; row < LINES && row < static_cast<int>(notice.size()); ++row) {
        mvwaddstr(stdscr, row, 0, notice[static_cast<std::size_t>(row)].c_str());
    }
    wrefresh(stdscr);
}

}  // namespace terminal
