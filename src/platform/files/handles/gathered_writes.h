#pragma once
// Gathered writes. The first write on a handle goes to the host at once, so a file written in
// one call costs one host call; from the second on, the bytes are kept and go to the host in
// blocks of gather_capacity, so a copy through a buffer of a few sectors costs the host no more
// calls than one through a large buffer. Disk space for each block is asked for as it begins,
// which lets the file system lay the file out in long runs; what is asked for past the end is
// given back when the file is finished. What the host refuses when a block goes out (a full
// disk, the file-size limit) is reported by the call that sends it: the write that finds the
// block full, or the commit, read, time setting or close that finishes the file. The block goes
// out before anything else is done with the file, so it looks the same to every other call.
#include <cstddef>
#include <cstdint>

#include "platform/files/handles/handle_table.h"

namespace files {

constexpr size_t gather_capacity = size_t{1024} * 1024;

// Takes count bytes for the handle's position, sending the gathered block first when they would
// not fit beside it. 0 with done = count, or the errno of the failed send with done = 0.
int gather_write(Handle& handle, const uint8_t* data, uint16_t count, uint16_t& done);
// Sends what is gathered and gives back the space asked for past the end: 0, or the errno the
// host gave; the block is let go either way.
int finish_gathered(Handle& handle);

}  // namespace files
