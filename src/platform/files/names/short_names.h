#pragma once
// Short names. Every host entry of a directory has one 8.3 name: its own name in upper case when
// that is a valid 8.3 name and no other entry has the same name ignoring case, otherwise an alias
// (up to six characters of the name, a tilde and a number, up to three of the extension).
// Numbers go over the host names in byte order, and a directory keeps its assignments from one
// reading to the next, so an alias stays put while its file exists and a new name takes the next
// free number.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/names/name_table.h"

namespace files {

// The parts of an alias before its number: the name and extension with spaces, leading dots and
// all dots but the last removed, and characters DOS refuses turned into underscores.
struct AliasStem {
    std::string base;  // 1 to 6 characters
    std::string ext;   // 0 to 3 characters
};

AliasStem alias_stem(std::string_view host_name);

// The alias with a number: the base cut so that base, tilde and number fit in 8 characters.
std::string make_alias(const AliasStem& stem, int number);

// Short names for the host names of a directory. Names that previous already had keep their
// short names; names new to it get theirs after those, in byte order.
std::shared_ptr<Names> assign_short_names(const Names* previous, HostNames host_names);
std::shared_ptr<Names> assign_short_names(const Names* previous,
                                          const std::vector<std::string>& host_names);

// One host name more or less in a directory, with the same rules: a new name gets its own name
// when that is free and has no twin ignoring case, otherwise the next free alias number.
void add_host_name(Names& names, std::string_view host);
void remove_host_name(Names& names, std::string_view host);

}  // namespace files
