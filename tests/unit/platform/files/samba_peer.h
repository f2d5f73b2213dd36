#pragma once
// A real Samba server for one test: smbd on 127.0.0.1 at a free unprivileged port, with a config,
// state, lock and cache directories of its own in a scratch directory, and one share over a host
// directory with `store dos attributes = yes`. smbclient sets and reads attributes over it. The
// server runs in its own process group and is stopped with it; every call is bounded in time.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace files_test {

class SambaPeer {
  public:
    // scratch holds the server's own files; share_path is what the share "share" serves.
    SambaPeer(const std::string& scratch, const std::string& share_path);
    ~SambaPeer();
    SambaPeer(const SambaPeer&) = delete;
    SambaPeer& operator=(const SambaPeer&) = delete;

    bool running() const { return server_ > 0; }
    // Why the server is not running (not root, no smbd, a failed start).
    const std::string& reason() const { return reason_; }

    // Runs smbclient commands ("setmode a.txt +r") on the share; false and the output in failure
    // when smbclient fails or reports an error status.
    bool client(const std::string& commands, std::string& output);
    // The attribute word Samba reports for an entry (allinfo), 0x80 for a plain one; ~0 when it
    // cannot be read.
    uint32_t attributes(const std::string& name);
    // The attribute letters of an entry in Samba's listing ("HR", "N", "D").
    std::string letters(const std::string& name);
    // The creation time line of allinfo.
    std::string creation_time(const std::string& name);

  private:
    bool start(const std::string& scratch, const std::string& share_path);
    void write_config();
    bool add_user(const std::string& smbpasswd);
    bool launch(const std::string& smbd);
    void stop();
    std::string base_;  // the server's own directory
    std::string share_path_;
    std::string config_;
    std::string credentials_;
    std::string client_program_;
    int port_ = 0;
    pid_t server_ = -1;
    std::string log_;
    std::string reason_;
};

}  // namespace files_test
