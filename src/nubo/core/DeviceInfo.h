#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/utils/Json.h"

namespace nubo::core {

/// The host's description of the device: application, hardware, network and system. It goes with
/// the add-device-information request, log reports and exception files. Every value is optional
/// text, written as JSON null when missing; reading never fails for missing keys.
class DeviceInfo : public doz::utils::Json::Serializable {
public:
    using Text = std::optional<std::string>;

    struct Application : doz::utils::Json::Serializable {
        /// The build edition's name.
        Text edition;
        /// The interface language, ISO 639-1.
        Text language;
        Text name;
        Text userAgent;
        /// The application version, dotted.
        Text version;

        void write(doz::utils::Json& json) const override;
        void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
        static void describe(doz::utils::reflect::TypeBuilder<Application>& t);
    };

    struct Hardware : doz::utils::Json::Serializable {
        /// The device class ("Phone", "Pad", ...).
        Text category;
        Text manufacturer;
        Text model;
        /// The processor architecture, upper case.
        Text processorArch;

        void write(doz::utils::Json& json) const override;
        void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
        static void describe(doz::utils::reflect::TypeBuilder<Hardware>& t);
    };

    struct Network : doz::utils::Json::Serializable {
        Text carrierName;
        /// The mobile radio technology.
        Text connType;
        Text mcc;
        Text mnc;

        void write(doz::utils::Json& json) const override;
        void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
        static void describe(doz::utils::reflect::TypeBuilder<Network>& t);
    };

    struct OS : doz::utils::Json::Serializable {
        /// The processor family, such as "ARM".
        Text architecture;
        Text codeName;
        Text edition;
        Text name;
        Text version;

        void write(doz::utils::Json& json) const override;
        void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
        static void describe(doz::utils::reflect::TypeBuilder<OS>& t);
    };

    std::shared_ptr<Application> application = std::make_shared<Application>();
    std::shared_ptr<Hardware> hardware = std::make_shared<Hardware>();
    std::shared_ptr<Network> network = std::make_shared<Network>();
    std::shared_ptr<OS> os = std::make_shared<OS>();

    void write(doz::utils::Json& json) const override;
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
    static void describe(doz::utils::reflect::TypeBuilder<DeviceInfo>& t);

    /// The record as plain JSON text with quoted names.
    std::string toJson() const;
};

}  // namespace nubo::core
