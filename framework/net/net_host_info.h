// Host lookups of the lesson network: a host's official name and IPv4 addresses, by name or, in reverse, by
// dotted address. A failed lookup throws CNetException; it never ends the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A failure of the socket layer: the system's error code (0 for a refused argument) and its text.
class CNetException {
  public:
    CNetException(int code, std::string message) : code_(code), message_(std::move(message)) {}
    virtual ~CNetException() = default;

    int Code() const { return code_; }
    const std::string& Message() const { return message_; }
    // Writes "Error detect: " and the code and the message on their own lines to standard output.
    virtual void Report() const;

  private:
    int code_;
    std::string message_;
};

class CNetHostInfo {
  public:
    enum Kind : int { kByName = 0, kByAddress = 1 };

    // This computer, by its host name.
    CNetHostInfo();
    // A host name (kByName) or a dotted IPv4 address looked up in reverse (kByAddress).
    CNetHostInfo(std::string_view text, int kind);

    const std::string& OfficialName() const { return official_name_; }
    // The IPv4 addresses as "a.b.c.d"; for a reverse lookup the address asked about.
    const std::vector<std::string>& Addresses() const { return addresses_; }

  private:
    void look_up_name(const std::string& name);
    void look_up_address(const std::string& dotted);

    std::string official_name_;
    std::vector<std::string> addresses_;
};

}  // namespace framework
