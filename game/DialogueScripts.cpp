// The campaign's story: a courier pilot, Lance, fights the raiders of the Varro belt, their
// warlord T'Shark and the navy commander who armed them.
#include "game/Dialogue.h"

namespace {

// UpdateDialogue is given no line count: it reads on until it meets camera mode -1. Each script
// therefore has to end with this entry, or playback would run past its array. The other values are
// not used, since the mode is tested before speaker, time or text is read.
constexpr DialogueLine kEnd{-1, 0, 0.0f, "---"};

// The opening: a courier run into a raider ambush.
constexpr DialogueLine kScript21[] = {
    {0, 0, 8, "Lance: Haulage run forty-one for Kessa Outpost. Cargo sealed, pay on delivery."},
    {0, 0, 8, "Lance: Long-range scan is lighting up. Six contacts, no beacons, closing fast."},
    {0, 1, 5, "Dispatch: Courier, those are raiders. Drop the cargo and run."},
    {0, 0, 7, "Lance: Drop it? This cargo is the only thing paying for my ship."},
    {0, 0, 9,
     "Lance: Dispatch, I'm arming the guns. If they want the crates, they can come "
     "and take them."},
    {0, 0, 5, "Lance: Here they come. Stay on the line."},
    kEnd,
};

// After the first raider leader falls.
constexpr DialogueLine kScript1[] = {
    {0, 0, 10,
     "Lance: Their leader is drifting in pieces, but look at this hull: military "
     "plating under the raider paint."},
    {0, 1, 5, "Control: Confirmed. That plating came from a navy yard."},
    {0, 0, 5, "Lance: So someone is arming the raiders."},
    {0, 1, 7, "Control: Someone with money. Their flight logs point to the Varro belt."},
    {0, 0, 6, "Lance: Then that is where I go next. Fuel me up."},
    {0, 1, 7, "Control: Careful. Nobody who went to Varro came back to talk about it."},
    {0, 0, 5, "Lance: Then I'll be the first."},
    kEnd,
};

// Arrival in the belt.
constexpr DialogueLine kScript2[] = {
    {0, 0, 10,
     "Lance: Varro belt. Quiet, cold and far too empty. Whoever runs this place "
     "knows I'm here."},
    kEnd,
};

// The warlord himself.
constexpr DialogueLine kScript3[] = {
    {0, 1, 6, "T'Shark: So you are the courier who keeps breaking my toys."},
    {0, 0, 3, "Lance: Who's asking?"},
    {0, 1, 5, "T'Shark: T'Shark. I own the Varro belt and all in it."},
    {0, 0, 8,
     "Lance: You sold navy guns to raiders, and they shot at a courier with a hold "
     "full of medicine."},
    {0, 1, 8, "T'Shark: Business is business. Join me, and you will never haul crates again."},
    {0, 0, 6, "Lance: I like hauling crates. I don't like you."},
    {0, 1, 5, "T'Shark: Then your ship will make fine scrap."},
    {0, 0, 5, "Lance: Come and try it."},
    kEnd,
};

// The bounty hunter.
constexpr DialogueLine kScript4[] = {
    {0, 1, 8,
     "Claw: There is a price on your head, courier. A big one, posted by T'Shark "
     "himself."},
    {0, 0, 5, "Lance: Then he must be worried."},
    {0, 1, 8, "Claw: Worried men pay well. I have hunted twenty pilots for him and missed none."},
    {0, 1, 8,
     "Claw: Power down your engines and I will make this quick. Fight, and it will "
     "hurt."},
    {0, 0, 5, "Lance: You talk a lot for a hunter."},
    {0, 1, 8, "Claw: And you fly a lot for a delivery boy. Let us see if you shoot as well."},
    {0, 1, 8, "Claw: My wing is already on your tail. Look behind you."},
    {0, 0, 4, "Lance: I see them."},
    {0, 1, 8, "Claw: Good. I want you to see it coming."},
    {0, 0, 4, "Lance: Weapons hot."},
    kEnd,
};

// The mercenary.
constexpr DialogueLine kScript5[] = {
    {0, 1, 4, "Solaris: You fly well, stranger."},
    {0, 0, 4, "Lance: Who are you?"},
    {0, 1, 6, "Solaris: Solaris. My squadron flies for whoever pays most."},
    {0, 0, 6, "Lance: And today that is T'Shark."},
    {0, 1, 5, "Solaris: Today, yes. Tomorrow, who knows?"},
    {0, 0, 6, "Lance: There won't be a tomorrow for him. Stand aside."},
    kEnd,
};

// The belt's old inhabitants.
constexpr DialogueLine kScript6[] = {
    {0, 1, 4, "Alien: Small ship. Why do you come?"},
    {0, 0, 5, "Lance: I don't want a fight. I'm only passing through."},
    {0, 1, 4, "Alien: T'Shark came too. He took."},
    {0, 0, 6, "Lance: He takes from everyone. I'm here to stop him."},
    {0, 1, 4, "Alien: Prove it. Fight his ships."},
    {0, 0, 7, "Lance: Watch me, then. Tell your people to keep clear."},
    kEnd,
};

// An old friend on the wrong side.
constexpr DialogueLine kScript7[] = {
    {0, 1, 6, "Clay: Lance. Of all the pilots in the belt, it had to be you."},
    {0, 0, 4, "Lance: You're flying for T'Shark now?"},
    {0, 1, 6, "Clay: The academy never paid. T'Shark pays every week."},
    {0, 0, 6, "Lance: His guns shot at my cargo. Medicine, Clay."},
    {0, 1, 8, "Clay: I didn't know about that. I fly escort, I don't pick the targets."},
    {0, 1, 6, "Clay: Look, just turn around. I don't want to shoot you."},
    {0, 0, 4, "Lance: Then don't."},
    {0, 1, 8, "Clay: It isn't that simple. He has my family on his station."},
    {0, 0, 6, "Lance: Then help me take the station down."},
    {0, 1, 6, "Clay: You don't know what you're asking."},
    {0, 0, 5, "Lance: I'm asking you to choose."},
    {0, 1, 8, "Clay: His wing is watching us right now. If I break off, they kill me."},
    {0, 0, 5, "Lance: Then we fight them together."},
    {0, 1, 10, "Clay: All right. On my mark, turn on the escorts. And Lance, don't miss."},
    {0, 0, 8, "Lance: I never miss. Well, almost never."},
    {0, 1, 8, "Clay: Mark!"},
    kEnd,
};

// Control reports more raiders after the convoy is through. Lance has the first two lines, so no
// pause falls between them and the camera word is 3 for both. Control's line is due at 9 seconds
// and appears after 9.25, because the speaker changes. The table gives this script portrait -1, so
// Control is heard without a picture. The four lines take 20 seconds in all.
constexpr DialogueLine kScript8[] = {
    {0, 0, 4, "Lance: Control, this is Lance."},
    {0, 0, 5, "Lance: The convoy is through. Any more trouble?"},
    {0, 1, 5, "Control: Raiders on the long scan. Heading your way."},
    {0, 0, 6, "Lance: Understood. I'll hold them here."},
    kEnd,
};

// A navy pilot joins.
constexpr DialogueLine kScript9[] = {
    {0, 0, 4, "Lance: Who's on my wing?"},
    {0, 1, 5, "Jackie: Jackie Reyes, navy patrol. I'm here to help."},
    {0, 0, 7, "Lance: The navy? Your yard sold the guns the raiders use."},
    {0, 1, 4, "Jackie: That's why I'm here."},
    {0, 0, 7, "Lance: Fine. Stay close and watch the rocks."},
    {0, 0, 10,
     "Lance: If T'Shark's ships show up, we hit the leader first and the rest will "
     "scatter."},
    kEnd,
};

// Jackie traces the raiders' guns to her own commander. She speaks first, and playback treats
// speaker 0 as the one before the first line, so even the opening waits a quarter of a second. The
// speaker then changes with every line, so each one has that pause and none falls under the rule
// for a continuing speaker. The total stays at 53 seconds, since pauses are taken out of the
// lines' own time.
constexpr DialogueLine kScript10[] = {
    {0, 1, 4, "Jackie: Lance, I found something."},
    {0, 0, 9, "Lance: Go ahead. I'm reading you loud and clear."},
    {0, 1, 6, "Jackie: Shipping records. The navy yard sells to T'Shark."},
    {0, 0, 10, "Lance: So your own people armed the raiders. Who signs for it?"},
    {0, 1, 8, "Jackie: A commander called Ethan Vale. My commander."},
    {0, 0, 4, "Lance: Can you trust him?"},
    {0, 1, 7, "Jackie: I don't know anymore. I need proof first."},
    {0, 0, 5, "Lance: Then let's go and get some."},
    kEnd,
};

// Jackie's ship is damaged and Lance stays to cover her. The shortest line shows how the pause
// counts: "Hang on." is due at 7 seconds, appears after 7.25 and gives way at 10, so it can be
// read for 2.75 of its 3 seconds. A much shorter time would leave little of the text on screen.
constexpr DialogueLine kScript11[] = {
    {0, 1, 7, "Jackie: My engines are hit. I can't keep up with you."},
    {0, 0, 3, "Lance: Hang on."},
    {0, 1, 5, "Jackie: Go without me. Reach the yard first."},
    {0, 0, 4, "Lance: Not a chance."},
    {0, 1, 7, "Jackie: Then cover me while I limp home."},
    kEnd,
};

// Jackie is home. Lance's line starts at once, as speaker 0 opens without a pause; the answer
// appears after 5.25 seconds, and the dialogue ends once the clock passes 13.
constexpr DialogueLine kScript12[] = {
    {0, 0, 5, "Lance: Jackie, are you clear?"},
    {0, 1, 8, "Jackie: Docked and safe. Thanks for staying, Lance."},
    kEnd,
};

// A single warning from Jackie. It is blank for the first quarter second and then visible until 5
// seconds, when the end marker stops playback and the mode hook is called with false.
constexpr DialogueLine kScript13[] = {
    {0, 1, 5, "Jackie: Enemy fighters ahead. Stay sharp."},
    kEnd,
};

// A quick exchange about mines, with the speaker changing on every line. The starts fall due at 0,
// 4, 9, 13 and 17 seconds, and the end at 21. Changing one duration moves all the lines after it,
// because the start times are sums and are not stored.
constexpr DialogueLine kScript14[] = {
    {0, 1, 4, "Jackie: Mines in the lane."}, {0, 0, 5, "Lance: I see them. Go around."},
    {0, 1, 4, "Jackie: Right behind you."},  {0, 0, 4, "Lance: Keep it tight."},
    {0, 1, 4, "Jackie: Always do."},         kEnd,
};

// The commander behind it all.
constexpr DialogueLine kScript15[] = {
    {3, 2, 3, "Ethan: So, the courier."},
    {0, 0, 4, "Lance: Commander Vale."},
    {3, 2, 6, "Ethan: You've cost me a fortune, pilot."},
    {3, 2, 6, "Ethan: T'Shark was a good customer."},
    {3, 2, 8, "Ethan: The navy pays me badly. The raiders pay me well."},
    {3, 2, 11, "Ethan: Every gun T'Shark fired came from my yard. Every credit came back to me."},
    {0, 0, 2, "Lance: And Jackie?"},
    {3, 2, 3, "Ethan: She knows too much."},
    {0, 0, 2, "Lance: She's my wing."},
    {3, 2, 2, "Ethan: Not for long."},
    {0, 0, 3, "Lance: Try it."},
    {3, 2, 8, "Ethan: My squadron is already launching. You can't win this."},
    {0, 0, 3, "Lance: Watch me."},
    {3, 2, 6, "Ethan: Then die with the rest of them."},
    {3, 1, 6, "Jackie: Lance, I'm on his frequency. I heard it all."},
    {0, 0, 6, "Lance: Then record it. We end this today."},
    {3, 1, 3, "Jackie: Recording."},
    kEnd,
};

// The ending.
constexpr DialogueLine kScript16[] = {
    {3, 1, 6, "Jackie: Vale's ship is down. The recording went to fleet command."},
    {0, 0, 5, "Lance: Is he alive?"},
    {3, 2, 8, "Ethan: Alive, and under arrest. You've won, courier."},
    {3, 2, 8, "Ethan: But the belt will find another T'Shark."},
    {0, 0, 5, "Lance: And I'll be here."},
    {3, 1, 8, "Jackie: The navy wants you, Lance. A commission."},
    {0, 0, 10, "Lance: Thanks, but I have crates to deliver. Kessa Outpost is still waiting."},
    {0, -1, 10, "The Varro belt is quiet again. For now."},
    kEnd,
};

// The pilot's own log.
constexpr DialogueLine kScript20[] = {
    {0, 0, 8, "Lance: Pilot's log. The convoy left at dawn. No escort but me."},
    {0, 0, 12,
     "Lance: The belt is full of wrecks. Raiders strip them and leave the hulls "
     "drifting for the next fool."},
    {0, 0, 12,
     "Lance: If T'Shark is behind all this, somebody has to stand up to him. Looks "
     "like that is me."},
    {0, 0, 8, "Lance: End of log. Engines hot."},
    kEnd,
};

// Each row holds the id, the lines, the portrait for speaker 1 and the default camera word. The
// portrait is an index into the list of picture files in Dialogue.cpp: script 3 names 3,
// tshark.jpg, and script 7 names 6, clay.jpg. Scripts 15 and 16 name 1 for Jackie, as Ethan speaks
// as speaker 2 and has a fixed picture. The ids are not row numbers: 17 to 19 have no script. A
// new script needs a row here, and a case in GetMissionEnemyShipClass if its enemies should not be
// class 3.
constexpr DialogueScript kScripts[] = {
    {1, kScript1, -1, 3},   {2, kScript2, -1, 3},   {3, kScript3, 3, 3},   {4, kScript4, 4, 7},
    {5, kScript5, 5, 7},    {6, kScript6, 7, 7},    {7, kScript7, 6, 7},   {8, kScript8, -1, 7},
    {9, kScript9, 1, 7},    {10, kScript10, 1, 7},  {11, kScript11, 1, 7}, {12, kScript12, 1, 7},
    {13, kScript13, 1, 7},  {14, kScript14, 1, 7},  {15, kScript15, 1, 7}, {16, kScript16, 1, 7},
    {20, kScript20, -1, 7}, {21, kScript21, -1, 7},
};

}  // namespace

// Compares ids row by row, so the order of the table is free, and of two rows with one id the
// first would win. Ids such as 0 or 17 give null, which UpdateDialogue takes as the end of the
// dialogue. The pointer leads into a constant table and stays valid for the whole run.
const DialogueScript* FindDialogueScript(int id) {
    for (const DialogueScript& script : kScripts)
        if (script.id == id) return &script;
    return nullptr;
}

const DialogueScript* DialogueScripts(int& count) {
    // Taken from the array's size, so the count, 18 at present, follows when a row is added.
    count = static_cast<int>(sizeof(kScripts) / sizeof(kScripts[0]));
    return kScripts;
}
