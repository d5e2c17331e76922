/*
 * Holds the XML text that GameConfig falls back on and hands it out as a view. The constructor
 * parses it into m_default, and PutDefaultInPlace parses it again as the working document when
 * there is no usable one. Other code uses the KRConfig root and the Input element of this text
 * without a null check, so both must stay. The four button elements are also what
 * GetJoystickCommand copies into an Input that has none.
 */
#include "config/GameConfig.h"

// The built-in default document, laid out as the XML writer prints it, so that the file
// written from it has exactly these bytes.
static constexpr char DefaultDocumentText[] =
    "<?xml version=\"1.0\" standalone=\"no\" ?>\n"
    "<KRConfig version=\"1.0\" launcherversion=\"1.0\">\n"
    "    <Graphics width=\"0\" height=\"0\" depth=\"32\" fullscreen=\"true\" />\n"
    "    <Input inverted=\"false\" usemouse=\"true\" usethrottle=\"true\" sensitivity=\"0.50\">\n"
    "        <keymap input=\"1\" default=\"1\" command=\"offensive modes\" />\n"
    "        <keymap input=\"2\" default=\"2\" command=\"defensive modes\" />\n"
    "        <keymap input=\"3\" default=\"3\" command=\"flight modes\" />\n"
    "        <keymap input=\"space\" default=\"space\" command=\"fire missile\" />\n"
    "        <keymap input=\"Q\" default=\"Q\" command=\"toggle scores\" />\n"
    "        <keymap input=\"A\" default=\"A\" command=\"roll left\" />\n"
    "        <keymap input=\"D\" default=\"D\" command=\"roll right\" />\n"
    "        <keymap input=\"W\" default=\"W\" command=\"forward thrust\" />\n"
    "        <keymap input=\"S\" default=\"S\" command=\"reverse thrust\" />\n"
    "        <keymap input=\"T\" default=\"T\" command=\"target lock\" />\n"
    "        <keymap input=\"V\" default=\"V\" command=\"view modes\" />\n"
    "        <keymap input=\"P\" default=\"P\" command=\"pause\" />\n"
    "        <keymap input=\"Z\" default=\"Z\" command=\"fire special\" />\n"
    "        <keymap input=\"shift\" default=\"shift\" command=\"fire special(alt)\" />\n"
    "        <keymap input=\".\" default=\".\" command=\"fire\" />\n"
    "        <button buttonindex=\"0\" commandindex=\"14\" />\n"
    "        <button buttonindex=\"1\" commandindex=\"3\" />\n"
    "        <button buttonindex=\"2\" commandindex=\"12\" />\n"
    "        <button buttonindex=\"3\" commandindex=\"9\" />\n"
    "    </Input>\n"
    "    <Audio music=\"0.5000\" effects=\"1.0000\" musicmute=\"false\" />\n"
    "    <Network name=\"Published Game Name\" port=\"5012\" public=\"true\" host=\"false\">\n"
    "        <matchinghost name=\"match1.korvane.net\" />\n"
    "        <matchinghost name=\"match2.korvane.net\" />\n"
    "        <host name=\"DirectConnectName1\" port=\"5012\" mostrecent=\"true\" fromserver=\"\" "
    "/>\n"
    "    </Network>\n"
    "    <Updates automatic=\"true\" />\n"
    "</KRConfig>\n";

std::string_view GameConfig::DefaultDocument() {
    // The size leaves out the terminating zero, so the view covers the XML alone. The zero still
    // follows in the array, and the callers depend on that when they pass data() to Parse as a C
    // string. The array is static, so the view stays valid for the whole run.
    return {DefaultDocumentText, sizeof DefaultDocumentText - 1};
}
