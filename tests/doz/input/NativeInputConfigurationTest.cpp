#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/input/NativeInputConfiguration.h"
#include "doz/utils/Exceptions.h"

namespace doz::input {
namespace {

using Type = Input::OnscreenKeyboardType;

class NoTextWrapper : public TextInputWrapper {
public:
    std::string getText() override { return ""; }
    int32_t getSelectionStart() override { return 0; }
    int32_t getSelectionEnd() override { return 0; }
    void setText(const std::string&) override {}
    void setPosition(int32_t) override {}
    bool shouldClose() override { return false; }
};

class AcceptAll : public Input::InputStringValidator {
public:
    bool validate(const std::string&) override { return true; }
};

TEST(NativeInputConfigurationTest, Defaults) {
    const NativeInputConfiguration configuration;
    EXPECT_EQ(configuration.getType(), Type::Default);
    EXPECT_FALSE(configuration.isPreventCorrection());
    EXPECT_EQ(configuration.getTextInputWrapper(), nullptr);
    EXPECT_FALSE(configuration.isMultiLine());
    EXPECT_EQ(configuration.getMaxLength(), std::nullopt);
    EXPECT_EQ(configuration.getValidator(), nullptr);
    EXPECT_EQ(configuration.getPlaceholder(), "");
    EXPECT_FALSE(configuration.isShowPasswordButton());
    EXPECT_EQ(configuration.getAutoComplete(), std::nullopt);
}

TEST(NativeInputConfigurationTest, SettersChainAndStore) {
    auto wrapper = std::make_shared<NoTextWrapper>();
    auto validator = std::make_shared<AcceptAll>();
    NativeInputConfiguration configuration;
    NativeInputConfiguration& chained = configuration.setType(Type::Password)
                                            .setPreventCorrection(true)
                                            .setTextInputWrapper(wrapper)
                                            .setMultiLine(true)
                                            .setMaxLength(12)
                                            .setValidator(validator)
                                            .setPlaceholder("name")
                                            .setShowPasswordButton(true)
                                            .setAutoComplete(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(&chained, &configuration);
    EXPECT_EQ(configuration.getType(), Type::Password);
    EXPECT_TRUE(configuration.isPreventCorrection());
    EXPECT_EQ(configuration.getTextInputWrapper(), wrapper);
    EXPECT_TRUE(configuration.isMultiLine());
    EXPECT_EQ(configuration.getMaxLength(), 12);
    EXPECT_EQ(configuration.getValidator(), validator);
    EXPECT_EQ(configuration.getPlaceholder(), "name");
    EXPECT_TRUE(configuration.isShowPasswordButton());
    EXPECT_EQ(configuration.getAutoComplete(), (std::vector<std::string>{"a", "b"}));
}

TEST(NativeInputConfigurationTest, ValidateReportsTheLastFailure) {
    const auto wrapper = std::make_shared<NoTextWrapper>();
    struct Case {
        const char* label;
        NativeInputConfiguration configuration;
        const char* message;  // nullptr: valid
    };
    std::vector<Case> cases;
    cases.push_back({"default with a wrapper", NativeInputConfiguration().setTextInputWrapper(wrapper), nullptr});
    cases.push_back({"no wrapper", NativeInputConfiguration(), "TextInputWrapper needs to be non null"});
    cases.push_back({"password button without wrapper, later check wins",
                     NativeInputConfiguration().setShowPasswordButton(true),
                     "ShowPasswordButton only works with OnscreenKeyboardType.Password"});
    cases.push_back({"password button on a password field",
                     NativeInputConfiguration().setTextInputWrapper(wrapper).setType(Type::Password).setShowPasswordButton(true),
                     nullptr});
    cases.push_back({"auto-complete on an email field",
                     NativeInputConfiguration().setTextInputWrapper(wrapper).setType(Type::Email).setAutoComplete(
                         std::vector<std::string>{}),
                     "AutoComplete should only be used with OnscreenKeyboardType.Default"});
    cases.push_back({"auto-complete on a multi-line field of another type",
                     NativeInputConfiguration()
                         .setTextInputWrapper(wrapper)
                         .setType(Type::URI)
                         .setMultiLine(true)
                         .setAutoComplete(std::vector<std::string>{"x"}),
                     "AutoComplete shouldn't be used with multiline"});
    cases.push_back({"auto-complete on a default single-line field",
                     NativeInputConfiguration().setTextInputWrapper(wrapper).setAutoComplete(std::vector<std::string>{"x"}),
                     nullptr});
    cases.push_back({"multi-line without auto-complete",
                     NativeInputConfiguration().setTextInputWrapper(wrapper).setMultiLine(true), nullptr});

    for (const Case& c : cases) {
        if (c.message == nullptr) {
            EXPECT_NO_THROW(c.configuration.validate()) << c.label;
            continue;
        }
        try {
            c.configuration.validate();
            ADD_FAILURE() << c.label;
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("NativeInputConfiguration validation failed: ") + c.message)
                << c.label;
        }
    }
}

TEST(NativeInputConfigurationTest, FailedValidationKeepsTheValues) {
    NativeInputConfiguration configuration;
    configuration.setShowPasswordButton(true).setPlaceholder("p");
    EXPECT_THROW(configuration.validate(), utils::IllegalArgumentException);
    EXPECT_TRUE(configuration.isShowPasswordButton());
    EXPECT_EQ(configuration.getPlaceholder(), "p");
    EXPECT_EQ(configuration.getType(), Type::Default);
}

}  // namespace
}  // namespace doz::input
