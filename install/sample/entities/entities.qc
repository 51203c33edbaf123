// entities.qc -- the entity classes of the sample game, one "QUAKED" comment each:
// name (red green blue) (mins) (maxs) flags...   for a point entity with a fixed box, or
// name (red green blue) ? flags...                for an entity made of brushes.
// The lines after the header describe the class and its keys.

/*QUAKED worldspawn (0 0 0) ?
The level itself: every brush that belongs to no other entity.
"message"  title shown when the level starts
"wad"      texture wads of the level, separated by ;
"sky"      name of the sky
"worldtype" 0 medieval, 1 metal, 2 base
*/

// ---- Players -------------------------------------------------------------------------------

/*QUAKED info_player_start (1 0 0) (-16 -16 -24) (16 16 32)
Where the player enters the level in single play. "angle" is the direction faced.
*/

/*QUAKED info_player_start2 (1 0 0) (-16 -16 -24) (16 16 32)
Where the player enters after finishing an episode.
*/

/*QUAKED info_player_deathmatch (1 0 1) (-16 -16 -24) (16 16 32)
One of the places where players appear in a deathmatch.
*/

/*QUAKED info_player_coop (1 0 1) (-16 -16 -24) (16 16 32)
One of the places where players appear in cooperative play.
*/

/*QUAKED info_intermission (1 0.5 0.5) (-16 -16 -16) (16 16 16)
A camera place for the score screen at the end of the level.
"mangle"  pitch yaw roll of the view
*/

/*QUAKED info_teleport_destination (0.5 0.5 0.5) (-8 -8 -8) (8 8 32)
Where a teleporter sends its traveller.
"targetname"  the name the teleporter targets
*/

/*QUAKED info_null (0 0.5 0) (-4 -4 -4) (4 4 4)
A named point for spotlights and other entities to aim at; removed when the level starts.
*/

// ---- Lights --------------------------------------------------------------------------------

/*QUAKED light (0 1 0) (-8 -8 -8) (8 8 8) START_OFF
An invisible light.
"light"   brightness, 300 when not given
"style"   flicker pattern, 0 steady
"target"  an info_null to aim a spotlight at
"targetname"  lets a trigger switch the light; START_OFF makes it start dark
*/

/*QUAKED light_fluoro (0 1 0) (-8 -8 -8) (8 8 8) START_OFF
An invisible light that hums like a fluorescent tube.
"light"  brightness, 300 when not given
*/

/*QUAKED light_fluorospark (0 1 0) (-8 -8 -8) (8 8 8)
A broken fluorescent tube that buzzes and sparks.
*/

/*QUAKED light_torch_small_walltorch (0 0.5 0) (-10 -10 -20) (10 10 20)
A small torch for walls, with its flame and its light.
*/

/*QUAKED light_flame_large_yellow (0 1 0) (-10 -10 -12) (12 12 18)
A large standing flame.
*/

/*QUAKED light_flame_small_yellow (0 1 0) (-8 -8 -8) (8 8 8) START_OFF
A small flame.
*/

// ---- Moving brushes ------------------------------------------------------------------------

/*QUAKED func_door (0 0.5 0.8) ? START_OPEN x DOOR_DONT_LINK GOLD_KEY SILVER_KEY TOGGLE
A door that slides in the direction of "angle" (-1 up, -2 down) when touched or triggered.
Doors that touch each other open together unless DOOR_DONT_LINK is set.
"speed"   units per second, 100 when not given
"wait"    seconds before closing again, -1 to stay open
"lip"     how much of the door stays visible when open
"dmg"     damage to what blocks it
"targetname"  opens only when triggered
"message" text shown when it is touched but locked
*/

/*QUAKED func_door_secret (0 0.5 0.8) ? OPEN_ONCE 1ST_LEFT 1ST_DOWN NO_SHOOT ALWAYS_SHOOT
A wall that moves back and then aside when shot or triggered.
"angle"  the direction it moves aside
"wait"   seconds before it closes, 5 when not given
*/

/*QUAKED func_button (0 0.5 0.8) ?
A button that moves in the direction of "angle" when pushed or shot, and fires its targets.
"target"  what it fires
"speed"   units per second, 40 when not given
"wait"    seconds before it can be pushed again, -1 never
"health"  when given, the button must be shot
*/

/*QUAKED func_plat (0 0.5 0.8) ? PLAT_LOW_TRIGGER
A lift that waits at the bottom and rises when stood on.
"height"  how far it travels, from its own height when not given
"speed"   units per second, 150 when not given
*/

/*QUAKED func_train (0 0.5 0.8) ?
A platform that moves along a chain of path_corner entities.
"target"  the first path_corner
"speed"   units per second, 100 when not given
"dmg"     damage to what blocks it
*/

/*QUAKED func_wall (0 0.5 0.8) ?
Brushes that stand like the world but can be switched on and off by targets.
*/

/*QUAKED func_illusionary (0 0.5 0.8) ?
Brushes that look solid but can be walked through.
*/

/*QUAKED func_episodegate (0 0.5 0.8) ? E1 E2 E3 E4
A wall that is only there until the given episode is finished.
*/

/*QUAKED path_corner (0.5 0.3 0) (-8 -8 -8) (8 8 8)
A stop on the route of a train or a patrolling monster.
"target"  the next path_corner
"wait"    seconds to pause here
*/

// ---- Triggers ------------------------------------------------------------------------------

/*QUAKED trigger_once (0.5 0.5 0.5) ? NOTOUCH
Fires its targets once when a player walks in; with NOTOUCH only when it is shot or triggered.
"target"  what it fires
"message" text shown to the player
"delay"   seconds before firing
*/

/*QUAKED trigger_multiple (0.5 0.5 0.5) ? NOTOUCH
Like trigger_once, but fires again after "wait" seconds.
"wait"    seconds between firings, 0.2 when not given
*/

/*QUAKED trigger_relay (0.5 0.5 0.5) (-8 -8 -8) (8 8 8)
Passes a trigger on to its targets, after "delay" seconds.
*/

/*QUAKED trigger_counter (0.5 0.5 0.5) ? NOMESSAGE
Fires its targets after it has been triggered "count" times.
*/

/*QUAKED trigger_teleport (0.5 0.5 0.5) ? PLAYER_ONLY SILENT
Sends what walks in to the info_teleport_destination named by "target".
*/

/*QUAKED trigger_changelevel (0.5 0.5 0.5) ? NO_INTERMISSION
Ends the level when a player walks in.
"map"  the next level
*/

/*QUAKED trigger_hurt (0.5 0.5 0.5) ?
Hurts what stands in it.
"dmg"  damage per second, 5 when not given
*/

/*QUAKED trigger_push (0.5 0.5 0.5) ? PUSH_ONCE
Pushes what is inside in the direction of "angle".
"speed"  strength of the push, 1000 when not given
*/

/*QUAKED trigger_secret (0.5 0.5 0.5) ?
Counts a secret found when a player walks in.
*/

// ---- Items ---------------------------------------------------------------------------------

/*QUAKED item_health (0.3 0.3 1) (0 0 0) (32 32 32) ROTTEN MEGAHEALTH
A health box: 25 points, 15 when ROTTEN, 100 above the limit for a while when MEGAHEALTH.
*/

/*QUAKED item_armor1 (0 0.5 0) (-16 -16 0) (16 16 32)
Light armour, 100 points.
*/

/*QUAKED item_armor2 (0 0.5 0) (-16 -16 0) (16 16 32)
Heavy armour, 150 points.
*/

/*QUAKED item_shells (0 0.5 0) (0 0 0) (32 32 32) BIG
A box of shells, 20, or 40 when BIG.
*/

/*QUAKED item_spikes (0 0.5 0) (0 0 0) (32 32 32) BIG
A box of nails, 25, or 50 when BIG.
*/

/*QUAKED item_rockets (0 0.5 0) (0 0 0) (32 32 32) BIG
A box of rockets, 5, or 10 when BIG.
*/

/*QUAKED item_key1 (0 0.5 0.8) (-16 -16 -24) (16 16 32)
The silver key: opens doors marked SILVER_KEY.
*/

/*QUAKED item_key2 (0 0.5 0.8) (-16 -16 -24) (16 16 32)
The gold key: opens doors marked GOLD_KEY.
*/

/*QUAKED weapon_supershotgun (0 0.5 0.8) (-16 -16 0) (16 16 32)
The double-barrelled shotgun.
*/

/*QUAKED weapon_nailgun (0 0.5 0.8) (-16 -16 0) (16 16 32)
The nail gun.
*/

/*QUAKED weapon_rocketlauncher (0 0.5 0.8) (-16 -16 0) (16 16 32)
The rocket launcher.
*/

// ---- Monsters ------------------------------------------------------------------------------

/*QUAKED monster_army (1 0 0) (-16 -16 -24) (16 16 40) AMBUSH
A soldier with a shotgun. With AMBUSH it waits until it sees the player.
*/

/*QUAKED monster_dog (1 0 0) (-32 -32 -24) (32 32 40) AMBUSH
A fast biting dog.
*/

/*QUAKED monster_knight (1 0 0) (-16 -16 -24) (16 16 40) AMBUSH
A knight with a sword.
*/

/*QUAKED monster_ogre (1 0 0) (-32 -32 -24) (32 32 64) AMBUSH
A large brute with a chainsaw and grenades.
*/

/*QUAKED monster_zombie (1 0 0) (-16 -16 -24) (16 16 32) CRUCIFIED AMBUSH
A zombie that throws flesh; CRUCIFIED hangs it on a wall as scenery.
*/

// ---- Sounds and effects --------------------------------------------------------------------

/*QUAKED ambient_drip (0.3 0.1 0.6) (-10 -10 -8) (10 10 8)
The sound of dripping water.
*/

/*QUAKED ambient_drone (0.3 0.1 0.6) (-10 -10 -8) (10 10 8)
A low engine drone.
*/

/*QUAKED misc_fireball (0 0.5 0.8) (-8 -8 -8) (8 8 8)
Throws fireballs upwards from lava.
"speed"  how high they fly, 1000 when not given
*/

/*QUAKED misc_explobox (0 0.5 0.8) (0 0 0) (32 32 64)
A barrel that explodes when shot.
*/
