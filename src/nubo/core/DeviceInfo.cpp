/*
 * Turns the device record and its four parts into JSON and back. The record writes each part under
 * its own key and the part writes its text fields; reading takes the same keys out of the parsed
 * data. The key strings of a write and its matching read form a pair: a key changed in only one of
 * them is written but no longer read back.
 */
#include "nubo/core/DeviceInfo.h"

namespace nubo::core {

using doz::utils::Json;
using doz::utils::JsonValue;
using doz::utils::JsonWriter;

void DeviceInfo::Application::write(Json& json) const {
    json.writeValue("Edition", edition);
    json.writeValue("Language", language);
    json.writeValue("Name", name);
    json.writeValue("User-Agent", userAgent);
    json.writeValue("Version", version);
}

// Every field is assigned, so a read replaces the earlier values and does not merge with them.
void DeviceInfo::Application::read(Json& json, const JsonValue& data) {
    edition = json.readValue<Text>("Edition", data);
    language = json.readValue<Text>("Language", data);
    name = json.readValue<Text>("Name", data);
    userAgent = json.readValue<Text>("User-Agent", data);
    version = json.readValue<Text>("Version", data);
}

void DeviceInfo::Application::describe(doz::utils::reflect::TypeBuilder<Application>& t) {
    // The name is a literal with '$' between outer and inner type, so renaming the C++ type leaves
    // it unchanged.
    t.name("nubo.core.DeviceInfo$Application");
}

void DeviceInfo::Hardware::write(Json& json) const {
    json.writeValue("Category", category);
    json.writeValue("Manufacturer", manufacturer);
    json.writeValue("Model", model);
    // This key differs from the "Architecture" that the system part uses for its own value.
    json.writeValue("ProcessorArch", processorArch);
}

void DeviceInfo::Hardware::read(Json& json, const JsonValue& data) {
    category = json.readValue<Text>("Category", data);
    manufacturer = json.readValue<Text>("Manufacturer", data);
    model = json.readValue<Text>("Model", data);
    processorArch = json.readValue<Text>("ProcessorArch", data);
}

void DeviceInfo::Hardware::describe(doz::utils::reflect::TypeBuilder<Hardware>& t) {
    t.name("nubo.core.DeviceInfo$Hardware");
}

void DeviceInfo::Network::write(Json& json) const {
    json.writeValue("CarrierName", carrierName);
    json.writeValue("ConnType", connType);
    json.writeValue("MCC", mcc);
    json.writeValue("MNC", mnc);
}

void DeviceInfo::Network::read(Json& json, const JsonValue& data) {
    carrierName = json.readValue<Text>("CarrierName", data);
    connType = json.readValue<Text>("ConnType", data);
    // Both codes stay text, so a leading zero survives: "01" is not turned into 1.
    mcc = json.readValue<Text>("MCC", data);
    mnc = json.readValue<Text>("MNC", data);
}

void DeviceInfo::Network::describe(doz::utils::reflect::TypeBuilder<Network>& t) { t.name("nubo.core.DeviceInfo$Network"); }

void DeviceInfo::OS::write(Json& json) const {
    json.writeValue("Architecture", architecture);
    json.writeValue("CodeName", codeName);
    json.writeValue("Edition", edition);
    json.writeValue("Name", name);
    json.writeValue("Version", version);
}

void DeviceInfo::OS::read(Json& json, const JsonValue& data) {
    architecture = json.readValue<Text>("Architecture", data);
    codeName = json.readValue<Text>("CodeName", data);
    // "Edition", "Name" and "Version" also occur in the application part; they do not clash
    // because each part is read from its own object.
    edition = json.readValue<Text>("Edition", data);
    name = json.readValue<Text>("Name", data);
    version = json.readValue<Text>("Version", data);
}

void DeviceInfo::OS::describe(doz::utils::reflect::TypeBuilder<OS>& t) { t.name("nubo.core.DeviceInfo$OS"); }

void DeviceInfo::write(Json& json) const {
    json.writeValue("Application", application);
    json.writeValue("Hardware", hardware);
    json.writeValue("Network", network);
    json.writeValue("OS", os);
}

void DeviceInfo::read(Json& json, const JsonValue& data) {
    // The pointer itself is replaced, so whoever still holds the earlier part keeps the old
    // values.
    application = json.readValue<std::shared_ptr<Application>>("Application", data);
    hardware = json.readValue<std::shared_ptr<Hardware>>("Hardware", data);
    network = json.readValue<std::shared_ptr<Network>>("Network", data);
    os = json.readValue<std::shared_ptr<OS>>("OS", data);
}

void DeviceInfo::describe(doz::utils::reflect::TypeBuilder<DeviceInfo>& t) { t.name("nubo.core.DeviceInfo"); }

std::string DeviceInfo::toJson() const {
    // A writer made for this call alone, so calls share no writer state.
    Json json(JsonWriter::OutputType::json);
    return json.toJson(*this);
}

}  // namespace nubo::core
