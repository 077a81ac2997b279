#pragma once

#include <string>

namespace doz::utils {

/// The system clipboard's text.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    virtual bool hasContents() = 0;
    virtual std::string getContents() = 0;
    virtual void setContents(const std::string& content) = 0;
};

}  // namespace doz::utils
