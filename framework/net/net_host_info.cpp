/*
 * Answers host lookups while the object is being constructed: the chosen constructor runs a
 * forward or a reverse lookup that fills the name and the address list, or throws CNetException so
 * that no half-filled object exists. Both directions handle IPv4 only, and resolver errors carry
 * the resolver's own code and text.
 */
#include "net_host_info.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace framework {

void CNetException::Report() const {
    std::cout << "Error detect: \n\t\t==> error code: " << code_ << "\n\t\t==> error message: " << message_
              << std::endl;
}

CNetHostInfo::CNetHostInfo() {
    char name[256];
    if (::gethostname(name, sizeof name) != 0) throw CNetException(errno, "the host name cannot be read");
    // A name cut to fit the buffer may come without its terminating zero.
    name[sizeof name - 1] = '\0';
    look_up_name(name);
}

CNetHostInfo::CNetHostInfo(std::string_view text, int kind) {
    if (kind == kByName)
        look_up_name(std::string(text));
    else if (kind == kByAddress)
        look_up_address(std::string(text));
    else
        throw CNetException(0, "unknown host type: host name/address has to be given ");
}

void CNetHostInfo::look_up_name(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* list = nullptr;
    if (int error = ::getaddrinfo(name.c_str(), nullptr, &hints, &list); error != 0)
        throw CNetException(error, ::gai_strerror(error));
    // Only the first entry of the list carries the canonical name.
    official_name_ = list->ai_canonname != nullptr ? list->ai_canonname : name;
    for (addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        char text[INET_ADDRSTRLEN];
        auto* address = reinterpret_cast<sockaddr_in*>(entry->ai_addr);
        std::string dotted = ::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        // The resolver may list an address more than once; the search keeps the first and the
        // resolver's order.
        if (std::find(addresses_.begin(), addresses_.end(), dotted) == addresses_.end())
            addresses_.push_back(dotted);
    }
    ::freeaddrinfo(list);
}

void CNetHostInfo::look_up_address(const std::string& dotted) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, dotted.c_str(), &address.sin_addr) != 1)
        throw CNetException(0, "Error calling inet_addr()");
    char host[NI_MAXHOST];
    // NI_NAMEREQD turns an address without a name into an error instead of returning its dotted
    // form as the host.
    if (int error = ::getnameinfo(reinterpret_cast<sockaddr*>(&address), sizeof address, host, sizeof host,
                                  nullptr, 0, NI_NAMEREQD);
        error != 0)
        throw CNetException(error, ::gai_strerror(error));
    official_name_ = host;
    addresses_.push_back(dotted);
}

}  // namespace framework
