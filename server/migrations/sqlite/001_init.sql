CREATE TABLE players (
    id           INTEGER PRIMARY KEY,
    public_id    TEXT NOT NULL UNIQUE,
    device_id    TEXT UNIQUE,
    social_id    TEXT UNIQUE,
    display_name TEXT NOT NULL DEFAULT '',
    avatar_url   TEXT NOT NULL DEFAULT '',
    country_code TEXT NOT NULL DEFAULT '',
    created_at   INTEGER NOT NULL
);

CREATE TABLE sessions (
    ticket_hash TEXT PRIMARY KEY,
    player_id   INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    expires_at  INTEGER NOT NULL
);
CREATE INDEX sessions_expiry ON sessions (expires_at);

CREATE TABLE stat_values (
    statistic    INTEGER NOT NULL,
    period_start INTEGER NOT NULL,
    player_id    INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
    value        INTEGER NOT NULL,
    reached_at   INTEGER NOT NULL,
    PRIMARY KEY (statistic, period_start, player_id)
);
