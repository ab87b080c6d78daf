/*
 * Checks with literal tables and single cases how a dotted version text is cut at its delimiters,
 * how what is left becomes an int, and how the desktop addresses are loaded. A text that is no
 * whole number has to raise a SonabelError whose message quotes it. The address test works on the
 * stored settings, so it clears them before and after its own values.
 */
#include "desktop/BuildNumber.h"
#include "desktop/DesktopAddresses.h"
#include "desktop/SkipFields.h"
#include "platform/Error.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {
struct SkipCase {
    const char* text;
    const char* delimiter;
    // Delimiters to pass before the rest is returned; 0 returns the text as it is.
    int count;
    // True leaves the last delimiter found at the front of the rest.
    bool keep;
    const char* expected;
};

TEST(SkipFields, Table) {
    // Three cuts take "1.", "0." and "0." off "1.0.0.15.7" and leave "15.7". A text that runs out
    // of delimiters gives an empty result, not its last part, and so does an empty delimiter.
    const SkipCase cases[] = {
        {"1.0.0.15", ".", 3, false, "15"},
        {"1.0.0.15.7", ".", 3, false, "15.7"},
        {"2.3", ".", 3, false, ""},
        {"1.0.0", ".", 3, false, ""},        // the third "." is missing
        {"1.0.0.", ".", 3, false, ""},       // present, nothing after it
        {"", ".", 3, false, ""},
        {"abc", ".", 0, false, "abc"},
        {"9.9.9.3", ".", 3, false, "3"},
        {"1.0.0.16\r\n", ".", 3, false, "16\r\n"},
        {"a::b::c", "::", 1, false, "b::c"},
        {"a.b.c", ".", 1, true, ".b.c"},
        {"a.b.c", ".", 2, true, ".b.c"},     // the kept delimiter is found again
        {"a.b", "", 1, false, ""},
    };
    for (const auto& c : cases) {
        // QString compares null and empty as equal, so a null result also meets an expected "".
        EXPECT_EQ(SkipFields(c.text, c.delimiter, c.count, c.keep), QString(c.expected))
            << c.text << " / " << c.delimiter << " / " << c.count;
    }
}

TEST(BuildNumber, WholeNumbersAndFailures) {
    EXPECT_EQ(BuildNumberOf("1.0.0.15"), 15);
    EXPECT_EQ(BuildNumberOf("9.9.9.3"), 3);
    EXPECT_EQ(BuildNumberOf("1.0.0.-2"), -2);
    EXPECT_EQ(WholeNumberOf("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    EXPECT_EQ(WholeNumberOf("-2147483648"), -2147483647 - 1);

    // The whole text must be a number: a space, a line end, a lone sign or one past the int range
    // fails. Control characters are quoted as visible escapes, so the message holds a backslash
    // and an r.
    const struct { const char* text; const char* message; } bad[] = {
        {"", "'' is not a valid integer value"},
        {"16\r\n", "'16\\r\\n' is not a valid integer value"},
        {" 16", "' 16' is not a valid integer value"},
        {"15.7", "'15.7' is not a valid integer value"},
        {"+", "'+' is not a valid integer value"},
        {"2147483648", "'2147483648' is not a valid integer value"},
        {"0x10", "'0x10' is not a valid integer value"},
    };
    for (const auto& b : bad) {
        try {
            WholeNumberOf(b.text);
            ADD_FAILURE() << "accepted " << b.text;
        } catch (const SonabelError& e) {
            EXPECT_EQ(e.message(), QString(b.message));
        }
    }
    // A long error page is quoted shortly.
    try {
        // The fourth part is 5000 letters; the message must cut it and end the quote with dots.
        BuildNumberOf("1.0.0." + QString(5000, 'x'));
        ADD_FAILURE();
    } catch (const SonabelError& e) {
        EXPECT_LT(e.message().size(), 100);
        EXPECT_TRUE(e.message().contains("...'"));
    }
}

TEST(DesktopAddresses, DefaultsAndSettingsNeverWritten) {
    {
        QSettings store("Kestrane", "Sonabel");
        store.clear();
        const DesktopAddresses a = LoadDesktopAddresses(store);
        EXPECT_TRUE(a.UpdateUrl.endsWith("/products/sonabel/update.php3"));
        EXPECT_TRUE(a.WebSiteUrl.contains(".example"));
        EXPECT_TRUE(a.SupportMailAddress.contains(".example"));
        store.sync();
        // Both lists are needed: a stored "Main/UpdateUrl" would show up as the group "Main", not
        // as a key.
        EXPECT_TRUE(store.childKeys().isEmpty() && store.childGroups().isEmpty());
    }
    {
        // This store goes out of scope before the load below, which gets no store passed and has
        // to find the values by itself.
        QSettings store("Kestrane", "Sonabel");
        store.setValue("Main/WebSiteUrl", "http://kestrane.test/");
        store.setValue("Main/UpdateUrl", "http://127.0.0.1:9/products/sonabel/update.php3");
        store.setValue("Main/SupportMailAddress", "");  // empty keeps the default
    }
    const DesktopAddresses a = LoadDesktopAddresses();
    EXPECT_EQ(a.WebSiteUrl, "http://kestrane.test/");
    EXPECT_EQ(a.UpdateUrl, "http://127.0.0.1:9/products/sonabel/update.php3");
    EXPECT_EQ(a.SupportMailAddress, DesktopAddresses::defaults().SupportMailAddress);
    QSettings("Kestrane", "Sonabel").clear();
}
}  // namespace
